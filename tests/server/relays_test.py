"""Two relays sharing rooms through a Redis the test starts on a port of its
own (no persistence), everything on 127.0.0.1: a room split across the
relays, a relay killed mid-room, Redis stopped and started again mid-room.
Every wait is bounded."""

import asyncio
import json
import os
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from room_messages import WAIT, chat, hello, presence, receive
from room_processes import Redis, started, stopped

PROGRAM = os.environ.get("TT_SERVER", "")
GAME = os.environ.get("TT_GAME", "")
# A killed relay is noticed within its heartbeat's 3 s and a beat more.
GONE = 6.0


class Relay:
    """The server program with --redis, its standard error read as it comes."""

    def __init__(self, redis_url, *options):
        self.process, address = started(
            [PROGRAM, "--listen", "127.0.0.1:0", "--web", "/nonexistent", "--redis", redis_url, *options])
        self.rooms = f"ws://{address}/rooms"
        self.lines = []
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()
        self.await_line("sharing rooms through")

    def read(self):
        for line in self.process.stderr:
            self.lines.append(line.rstrip("\n"))

    def await_line(self, text, limit=WAIT):
        """The first line holding `text`, once the relay has written it."""
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            for line in list(self.lines):
                if text in line:
                    return line
            time.sleep(0.05)
        raise AssertionError(f"no line with {text!r} in {self.lines}")

    def stop(self):
        code = stopped(self.process)
        self.reader.join(timeout=WAIT)
        self.process.stdout.close()
        return code


class TwoRelaysTest(unittest.TestCase):
    def setUp(self):
        self.redis = Redis()
        self.a = Relay(self.redis.url, "--max-per-address", "400")
        self.b = Relay(self.redis.url, "--max-per-address", "400")

    def tearDown(self):
        for relay in (self.a, self.b):
            relay.stop()
        self.redis.stop()

    def test_a_room_across_the_relays(self):
        async def play():
            ana, welcome = await hello(self.a.rooms, "Ana")
            room = welcome["room"]
            await chat(ana, "before Bo came")
            await receive(ana, "chat")
            await ana.send(presence(1200))
            bo, joined = await hello(self.b.rooms, "Bo", room)
            self.assertEqual(joined["type"], "welcome")
            self.assertEqual([line["text"] for line in joined["history"]], ["before Bo came"])
            self.assertEqual(joined["others"], [{"name": "Ana", "connected": True}])
            self.assertEqual((await receive(bo, "presence"))["left"], 1200)
            self.assertEqual((await receive(ana, "joined"))["name"], "Bo")
            await bo.send(presence(40))
            self.assertEqual(((seen := await receive(ana, "presence"))["from"], seen["left"]), ("Bo", 40))
            await chat(bo, "from b")
            await chat(ana, "from a")
            seen = [[(await receive(reader, "chat"))["text"] for _ in range(2)] for reader in (ana, bo)]
            self.assertEqual(sorted(seen[0]), ["from a", "from b"])
            self.assertEqual(seen[0], seen[1], "one order for both")
            for relay in (self.a, self.b):
                cy, refused = await hello(relay.rooms, "Cy", room)
                self.assertEqual(refused, {"type": "refused", "reason": "room full"})
                await cy.close()
            await bo.send(json.dumps({"type": "leave"}))
            self.assertEqual((await receive(ana, "left"))["name"], "Bo")
            await ana.close()
        asyncio.run(play())

    def test_a_storm_of_new_rooms_from_both_relays_never_gives_a_code_twice(self):
        async def storm():
            async def one(relay, number):
                # Three hundred handshakes at once take a loaded machine a while.
                client, welcome = await hello(relay.rooms, f"P{number}", limit=30)
                return client, welcome["room"]
            made = await asyncio.gather(*(one(self.a if n % 2 else self.b, n) for n in range(300)))
            codes = [code for _, code in made]
            self.assertEqual(len(set(codes)), len(codes))
            await asyncio.gather(*(client.close() for client, _ in made))
        asyncio.run(storm())

    def test_a_killed_relays_player_comes_back_through_the_other(self):
        async def play():
            ana, welcome = await hello(self.a.rooms, "Ana")
            bo, _ = await hello(self.b.rooms, "Bo", welcome["room"])
            await receive(ana, "joined")
            self.a.process.kill()
            self.assertEqual((await receive(bo, "dropped", GONE))["name"], "Ana")
            back, resumed = await hello(self.b.rooms, "Ana", welcome["room"], welcome["token"])
            self.assertTrue(resumed["resumed"])
            self.assertEqual(resumed["others"], [{"name": "Bo", "connected": True}])
            self.assertTrue((await receive(bo, "joined"))["resumed"])
            await chat(back, "still here")
            self.assertEqual((await receive(bo, "chat"))["text"], "still here")
            await back.send(presence(77))
            self.assertEqual((await receive(bo, "presence"))["left"], 77)
            # Bo never left: he is still seated, and nobody else gets in.
            cy, refused = await hello(self.b.rooms, "Cy", welcome["room"])
            self.assertEqual(refused["reason"], "room full")
            for client in (back, bo, cy):
                await client.close()
        asyncio.run(play())

    def test_the_headless_driver_rejoins_through_the_next_relay_by_itself(self):
        script = tempfile.NamedTemporaryFile("w", suffix=".script", delete=False)
        script.write("click Main.Command1\ntick 60\ntype Say.txtSend hello\nclick Say.cmdSay\ntick 2\n"
                     "await Play.TheySay.Caption=before\nawait Play.TheySay.Caption=after\n"
                     "print Play.TheySay.Caption\n")
        script.close()
        self.addCleanup(os.unlink, script.name)

        async def play():
            bo, welcome = await hello(self.b.rooms, "Bo")
            servers = ",".join(relay.rooms.removeprefix("ws://").removesuffix("/rooms") for relay in (self.a, self.b))
            ana = await asyncio.create_subprocess_exec(
                GAME, "--headless", "--server", servers, "--room", welcome["room"], "--name", "Ana", script.name,
                stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            await receive(bo, "joined", 15)
            await bo.send(json.dumps({"type": "presence", "picture": "EmberWalkRight", "left": 900, "top": 1500, "field": True,
                                      "say": "before"}))
            async def until_hello():
                while (await receive(bo, "presence", 15)).get("say") != "hello":
                    pass
            await asyncio.wait_for(until_hello(), 15)
            self.a.process.kill()
            self.assertTrue((await receive(bo, "joined", GONE))["resumed"])
            await bo.send(json.dumps({"type": "presence", "picture": "EmberWalkRight", "left": 900, "top": 1500, "field": True,
                                      "say": "after"}))
            out, err = await asyncio.wait_for(ana.communicate(), 20)
            self.assertEqual(ana.returncode, 0, err.decode())
            self.assertEqual(out.decode(), "Play.TheySay.Caption=after\n")
            await bo.close()
        asyncio.run(play())

    def test_redis_stopped_and_started_again_mid_room(self):
        async def play():
            al, local = await hello(self.a.rooms, "Al")
            ed, _ = await hello(self.a.rooms, "Ed", local["room"])
            ana, split = await hello(self.a.rooms, "Ana")
            bo, _ = await hello(self.b.rooms, "Bo", split["room"])
            await receive(ana, "joined")

            self.redis.stop()
            for relay in (self.a, self.b):
                relay.await_line("lost Redis")
            await chat(al, "still here")
            self.assertEqual((await receive(ed, "chat"))["text"], "still here")
            cy, refused = await hello(self.a.rooms, "Cy")
            self.assertEqual(refused, {"type": "refused", "reason": "rooms unavailable"})
            await cy.close()

            self.redis.start()
            for relay in (self.a, self.b):
                self.assertEqual(len([line for line in relay.lines if "lost Redis" in line]), 1)
                relay.await_line("Redis back", 10)
            await chat(bo, "back again")
            self.assertEqual((await receive(ana, "chat"))["text"], "back again")
            await ana.send(presence(99))
            self.assertEqual((await receive(bo, "presence"))["left"], 99)
            # The room came back whole: no third player gets in.
            cy, refused = await hello(self.b.rooms, "Cy", split["room"])
            self.assertEqual(refused["reason"], "room full")
            for client in (al, ed, ana, bo, cy):
                await client.close()
        asyncio.run(play())


if __name__ == "__main__":
    if len(sys.argv) > 2:
        PROGRAM, GAME = sys.argv.pop(1), sys.argv.pop(1)
    unittest.main()
