"""What the tests of the room server share: the server program started on a
free port of the loopback address, and a Redis of the test's own. Every wait
is bounded."""

import signal
import socket
import subprocess
import time

WAIT = 5.0


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def started(command, stderr=subprocess.PIPE):
    """The server program run as `command` (listening on 127.0.0.1:0), and
    the HOST:PORT its first line says it listens on."""
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=stderr, text=True)
    first = process.stdout.readline()
    if not first.startswith("listening on http://127.0.0.1:"):
        process.kill()
        process.wait(timeout=WAIT)
        said = process.stderr.read() if stderr == subprocess.PIPE else ""
        raise AssertionError(f"first line: {first!r} {said}")
    return process, first.strip()[len("listening on http://"):].rstrip("/")


def stopped(process):
    """Ends the server as a service manager would (SIGTERM, and SIGKILL if
    that is not enough); its exit status."""
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
    try:
        return process.wait(timeout=WAIT)
    except subprocess.TimeoutExpired:
        process.kill()
        return process.wait(timeout=WAIT)


class Redis:
    """redis-server on a free loopback port, keeping nothing on disk."""

    def __init__(self, port=None):
        self.port = port or free_port()
        self.start()

    def start(self):
        self.process = subprocess.Popen(
            ["redis-server", "--port", str(self.port), "--bind", "127.0.0.1", "--save", "",
             "--appendonly", "no", "--dir", "/tmp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=1) as probe:
                    probe.sendall(b"PING\r\n")
                    if probe.recv(16).startswith(b"+PONG"):
                        return
            except OSError:
                time.sleep(0.05)
        self.stop()
        raise AssertionError("redis-server did not start")

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait(timeout=WAIT)

    @property
    def url(self):
        return f"redis://127.0.0.1:{self.port}"
