"""The room server program on 127.0.0.1:0: two players in a room, a third
refused, junk clients that leave the two unaffected, the page at /, and a
SIGTERM mid-room. Every wait is bounded."""

import asyncio
import json
import os
import signal
import socket
import subprocess
import sys
import tempfile
import unittest
import urllib.request
from pathlib import Path

import websockets

from room_messages import WAIT, closed_reason, hello, presence, receive
from room_processes import started, stopped

PROGRAM = os.environ.get("TT_SERVER", "")


class Server:
    """The program, started on a free port of the loopback address."""

    def __init__(self, *options):
        self.page = tempfile.TemporaryDirectory()
        Path(self.page.name, "index.html").write_text("<title>page</title>\n")
        self.process, address = started([PROGRAM, "--listen", "127.0.0.1:0", "--web", self.page.name, *options])
        self.port = int(address.rsplit(":", 1)[1])
        self.rooms = f"ws://{address}/rooms"

    def stop(self):
        code = stopped(self.process)
        self.log = self.process.stderr.read()
        self.process.stdout.close()
        self.process.stderr.close()
        self.page.cleanup()
        return code


class RoomServerTest(unittest.TestCase):
    def setUp(self):
        self.server = Server()

    def tearDown(self):
        if self.server.process.poll() is None:
            self.server.stop()

    def test_the_page_is_served_and_nothing_outside_it(self):
        base = f"http://127.0.0.1:{self.server.port}"
        with urllib.request.urlopen(base + "/", timeout=WAIT) as answer:
            self.assertIn("<title>page</title>", answer.read().decode())
        for path in ("/nothing.js", "/../../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd"):
            with self.subTest(path=path), self.assertRaises(urllib.error.HTTPError) as refused:
                urllib.request.urlopen(base + path, timeout=WAIT)
            self.assertEqual(refused.exception.code, 404)

    def test_two_play_together_and_a_third_is_refused(self):
        async def play():
            ana, welcome = await hello(self.server.rooms, "Ana")
            await ana.send(json.dumps({"type": "chat", "text": "before Bo came"}))
            await receive(ana, "chat")
            bo, joined = await hello(self.server.rooms, "Bo", welcome["room"].lower())
            self.assertEqual(joined["room"], welcome["room"])
            self.assertEqual([line["text"] for line in joined["history"]], ["before Bo came"])
            self.assertEqual((await receive(ana, "joined"))["name"], "Bo")
            await ana.send(presence(1200, "hi"))
            seen = await receive(bo, "presence")
            self.assertEqual((seen["from"], seen["left"], seen["say"]), ("Ana", 1200, "hi"))
            await bo.send(json.dumps({"type": "chat", "text": "hello\nAna"}))
            self.assertEqual(await receive(ana, "chat"), {"type": "chat", "from": "Bo", "text": "helloAna"})
            cy = await asyncio.wait_for(websockets.connect(self.server.rooms), WAIT)
            await cy.send(json.dumps({"type": "hello", "version": 1, "name": "Cy", "room": welcome["room"]}))
            self.assertEqual((await receive(cy, "refused"))["reason"], "room full")
            self.assertEqual(await closed_reason(cy), "room full")
            await bo.send(json.dumps({"type": "leave"}))
            self.assertEqual((await receive(ana, "left"))["name"], "Bo")
            await ana.close()
        asyncio.run(play())

    def test_junk_clients_leave_the_players_unaffected(self):
        async def junk_and_play():
            ana, welcome = await hello(self.server.rooms, "Ana")
            bo, _ = await hello(self.server.rooms, "Bo", welcome["room"])
            # A reader that never reads, in a room of its own with a talker.
            sleeper, sleeping = await hello(self.server.rooms, "Sleeper")
            talker, _ = await hello(self.server.rooms, "Talker", sleeping["room"])
            sleeper.transport.pause_reading()
            half = socket.create_connection(("127.0.0.1", self.server.port), timeout=15)
            half.sendall(b"GET /rooms HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n")
            junk = {
                "oversize": json.dumps({"type": "hello", "version": 1, "name": "x" * 5000}),
                "binary": b"\x00\x01binary",
                "garbage": "}{ not json",
                "old version": json.dumps({"type": "hello", "version": 0, "name": "Old"}),
            }
            expected = {"oversize": "too big", "binary": "binary", "garbage": "not hello",
                        "old version": "wrong version"}
            for what, frame in junk.items():
                client = await asyncio.wait_for(websockets.connect(self.server.rooms, max_size=2**20), WAIT)
                await client.send(frame)
                self.assertEqual(await closed_reason(client), expected[what], what)
            # The talker's presence waits for the sleeper, the latest only,
            # while the two play on.
            for left in range(100):
                await talker.send(presence(left, "s" * 150))
                await ana.send(presence(left))
                self.assertEqual((await receive(bo, "presence"))["left"], left)
                await asyncio.sleep(0.035)
            self.assertEqual(half.recv(1), b"", "a half handshake is closed in time")
            await ana.send(presence(3333))  # players older than that stay
            self.assertEqual((await receive(bo, "presence"))["left"], 3333)
            half.close()
            for client in (ana, bo, talker):
                await client.close()
        asyncio.run(junk_and_play())
        self.assertEqual(self.server.stop(), 0)
        self.assertIn("refused 127.0.0.1: too big", self.server.log)

    def test_sigterm_closes_every_connection_with_a_reason(self):
        async def stopped():
            ana, welcome = await hello(self.server.rooms, "Ana")
            bo, _ = await hello(self.server.rooms, "Bo", welcome["room"])
            self.server.process.send_signal(signal.SIGTERM)
            self.assertEqual(await closed_reason(ana), "shutting down")
            self.assertEqual(await closed_reason(bo), "shutting down")
        asyncio.run(stopped())
        self.assertEqual(self.server.stop(), 0)


class SlowLossyProxy:
    """A TCP proxy that behaves as a bad network does to a TCP stream: each
    chunk arrives 200 ms late, one in ten later still (a lost segment sent
    again), never out of order. (The kernel here has no netem.)"""

    def __init__(self, target_port, seed=10):
        self.target_port = target_port
        self.random = __import__("random").Random(seed)

    async def start(self):
        self.server = await asyncio.start_server(self.accept, "127.0.0.1", 0)
        return self.server.sockets[0].getsockname()[1]

    async def accept(self, reader, writer):
        up_reader, up_writer = await asyncio.open_connection("127.0.0.1", self.target_port)
        await asyncio.gather(self.pump(reader, up_writer), self.pump(up_reader, writer),
                             return_exceptions=True)

    async def pump(self, reader, writer):
        loop = asyncio.get_running_loop()
        due = loop.time()
        pending = []
        while chunk := await reader.read(4096):
            late = 0.2 + self.random.uniform(0, 0.05) + (0.4 if self.random.random() < 0.1 else 0)
            due = max(due, loop.time() + late)
            pending.append(loop.call_at(due, writer.write, chunk))
        await asyncio.sleep(max(0, due - loop.time()) + 0.01)
        writer.close()

    def close(self):
        self.server.close()


def open_sockets(pid):
    """The program's connected sockets (its listening one is made first)."""
    fd = Path(f"/proc/{pid}/fd")
    return sum(1 for entry in fd.iterdir() if os.readlink(entry).startswith("socket:"))


class BadNetworkTest(unittest.TestCase):
    def test_presence_converges_and_chat_arrives_once_in_order(self):
        server = Server()
        before = open_sockets(server.process.pid)

        async def play():
            proxy = SlowLossyProxy(server.port)
            url = f"ws://127.0.0.1:{await proxy.start()}/rooms"
            ana, welcome = await hello(url, "Ana")
            bo, _ = await hello(url, "Bo", welcome["room"])
            for left in range(60):
                await ana.send(presence(left * 10))
                if left % 12 == 0:
                    await ana.send(json.dumps({"type": "chat", "text": f"line {left // 12}"}))
                await asyncio.sleep(0.05)
            lines, latest = [], None

            async def until_settled():
                nonlocal latest
                while len(lines) < 5 or latest != 590:
                    message = json.loads(await bo.recv())
                    if message["type"] == "chat":
                        lines.append(message["text"])
                    elif message["type"] == "presence":
                        latest = message["left"]
            await asyncio.wait_for(until_settled(), 15)
            self.assertEqual(lines, [f"line {n}" for n in range(5)])
            await ana.close()
            await bo.close()
            proxy.close()
        asyncio.run(play())

        for _ in range(50):  # nothing is left open on the server: 5 s at most
            if open_sockets(server.process.pid) <= before:
                break
            __import__("time").sleep(0.1)
        self.assertLessEqual(open_sockets(server.process.pid), before)
        self.assertEqual(server.stop(), 0)


class CommandLineTest(unittest.TestCase):
    def test_bad_options_say_why_in_one_line(self):
        for options, message in [
            (["--listen", "nowhere"], "--listen wants HOST:PORT"),
            (["--listen", "127.0.0.1:70000"], "--listen wants a port from 0 to 65535"),
            (["--max-rooms", "0"], "--max-rooms wants a number from 1 to 1000000"),
            (["--frobnicate"], "unknown option '--frobnicate'"),
            (["--redis", "http://127.0.0.1:6379"], "--redis wants redis://HOST[:PORT]"),
            (["--redis", "redis://127.0.0.1:99999"], "--redis wants redis://HOST[:PORT]"),
            (["--relays", "ws://127.0.0.1:8461/rooms,http://x"], "--relays wants ws:// or wss:// addresses"),
            (["--listen", "example.org:80"], "'example.org' is no IP address"),
        ]:
            with self.subTest(options=options):
                run = subprocess.run([PROGRAM, *options], capture_output=True, text=True, timeout=WAIT)
                self.assertEqual(run.returncode, 2)
                self.assertIn(message, run.stderr)
                self.assertLessEqual(len(run.stderr.splitlines()), 2)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        PROGRAM = sys.argv.pop(1)
    unittest.main()
