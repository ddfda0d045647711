"""The windows in a room, under Xvfb with a window manager, and a headless
driver beside them: the play field shows the driver's hero where it walked
(the pixels of Them and TheySay compared with the same figure drawn
headless), the driver sees the desktop's say line, the desktop's recording
of the online session replays offline to a match, and File / Play
Together... hosts a room in the game's own process that the driver joins.

    xvfb-run -a -s "-screen 0 1280x1024x24" play_together_windows_test.py GAME SERVER

Skipped (77) when the X tools or Pillow are missing. Every wait is bounded."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

GAME = SERVER = ""
WAIT = 30
ROOM = "KQ2345"
TWIPS_PER_PIXEL = 15

# The driver's Pip walks and says a line; the wait for its own picture
# sends its latest presence and lets what it printed out. Then it stays,
# reading its next line from the test, for as long as the test looks at the
# desktop.
BOT = """\
click Main.Image3
click Main.Command1
tick 60
key Play 39
tick 12
type Say.txtSend hello desk
click Say.cmdSay
tick 2
print Play.You.Picture Play.You.Left Play.You.Top
await Play.You.Picture=PipRight
"""


def run(*command, **options):
    return subprocess.run(command, capture_output=True, text=True, timeout=WAIT, **options)


def until(what, check, seconds=WAIT):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = check()
        if found:
            return found
        time.sleep(0.2)
    raise AssertionError("timed out waiting for " + what)


def windows_titled(pattern):
    found = run("xdotool", "search", "--onlyvisible", "--name", pattern).stdout.split()
    return found


def title(window):
    return run("xdotool", "getwindowname", window).stdout.strip()


def client_rect(window):
    info = run("xwininfo", "-id", window).stdout
    value = lambda label: int(re.search(label + r":\s+(-?\d+)", info).group(1))
    return value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height")


def click_in(window, client_height, x, y):
    left, top, _, height = client_rect(window)
    run("xdotool", "mousemove", "--sync", str(left + x), str(top + height - client_height + y), "click", "1")


def activate(window):
    if run("xdotool", "windowactivate", "--sync", window).returncode != 0:
        run("xdotool", "windowfocus", "--sync", window)
    time.sleep(0.3)


def grab_field(window, into):
    """The play field's client area at zoom 1: 255 x 158 game pixels at the
    bottom of the window, under its menu bar."""
    left, top, _, height = client_rect(window)
    run("import", "-window", "root", "-crop", f"255x158+{left}+{top + height - 158}", str(into))


class WindowsInARoom(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # One window manager for the tests: one started as the last is
        # killed may find the display still taken and go.
        cls.wm_home = Path(tempfile.mkdtemp())
        cls.wm_log = open(cls.wm_home / "openbox.txt", "w")
        cls.wm = subprocess.Popen(["openbox"], stdout=cls.wm_log, stderr=subprocess.STDOUT,
                                  env=dict(os.environ, HOME=str(cls.wm_home)))
        until("the window manager", lambda: '"' in run("xprop", "-root", "_OB_THEME").stdout
              or cls.wm.poll() is not None)
        assert cls.wm.poll() is None, (cls.wm_home / "openbox.txt").read_text()
        time.sleep(0.5)

    @classmethod
    def tearDownClass(cls):
        cls.wm.terminate()
        cls.wm.wait(timeout=WAIT)
        cls.wm_log.close()
        shutil.rmtree(cls.wm_home, ignore_errors=True)

    def setUp(self):
        self.folder = Path(tempfile.mkdtemp())
        self.env = dict(os.environ, XDG_CONFIG_HOME=str(self.folder / "config"),
                        XDG_DATA_HOME=str(self.folder / "data"), HOME=str(self.folder),
                        QT_QPA_PLATFORM="xcb", USER="Desk")
        self.processes = []
        self.outputs = []

    def tearDown(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.kill()
            process.wait(timeout=WAIT)
            for stream in (process.stdout, process.stderr):
                if stream:
                    stream.close()
        for output in self.outputs:
            output.close()
        # TT_KEEP=FOLDER keeps what the test saw (the pictures, the game's output).
        if os.environ.get("TT_KEEP"):
            shutil.copytree(self.folder, Path(os.environ["TT_KEEP"]) / self.id().rsplit(".", 1)[1], dirs_exist_ok=True)
        shutil.rmtree(self.folder, ignore_errors=True)

    def start(self, command, **options):
        options.setdefault("env", self.env)
        process = subprocess.Popen(command, **options)
        self.processes.append(process)
        return process

    def start_server(self):
        server = self.start([SERVER, "--listen", "127.0.0.1:0", "--web", "/nonexistent"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        first = server.stdout.readline()
        self.assertTrue(first.startswith("listening on http://127.0.0.1:"), first)
        return first.strip()[len("listening on http://"):].rstrip("/")

    def start_game(self, *options):
        out = open(self.folder / "game.txt", "w")
        self.outputs.append(out)
        self.game = self.start([GAME, "--zoom", "1", "--no-sound", "--no-gamepad", "--no-keep-sessions", *options],
                               stdout=out, stderr=subprocess.STDOUT)
        return until("the start screen", lambda: windows_titled("^Ember2 - Online")[:1])[0]

    def driver(self, address, room, script):
        """A driver reading its script from the test, which may write more."""
        bot = self.start([GAME, "--headless", "--server", address, "--room", room, "--name", "Bot", "-"],
                         stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        bot.stdin.write(script)
        bot.stdin.flush()
        return bot

    def reference(self, them):
        """The field right after GO!, headless, with and without their hero."""
        shots = [self.folder / "alone.png", self.folder / "with_them.png"]
        script = (f"click Main.Command1\nscreenshot Play {shots[0]}\n{them}\nscreenshot Play {shots[1]}\n")
        made = run(GAME, "--headless", "-", input=script)
        self.assertEqual(made.returncode, 0, made.stderr)
        return shots

    def test_the_field_shows_the_other_hero_and_the_recording_replays_offline(self):
        from PIL import Image, ImageChops

        address = self.start_server()
        recording = self.folder / "desk.txt"
        main = self.start_game("--server", address, "--room", ROOM, "--name", "Desk", "--record", str(recording))
        until("the room in the title", lambda: f"room {ROOM}" in title(main))
        for attempt in range(3):  # a click lost while a window settles is given again
            click_in(main, 250, 124, 236)
            try:
                play = until("the play field", lambda: [w for w in windows_titled("^Ember2 - Online") if w != main],
                             seconds=5)[0]
                break
            except AssertionError:
                if attempt == 2:
                    raise
        # The driver's game is the same offline: where its hero will stand,
        # and the figure drawn there, are known before it comes (its wait
        # for the desktop's answer lasts 10 s at most).
        offline = run(GAME, "--headless", "-", input=BOT.replace("await Play.You.Picture=PipRight\n", ""))
        self.assertEqual(offline.returncode, 0, offline.stderr)
        seen = dict(line.split("=", 1) for line in offline.stdout.splitlines())
        them = f"them {seen['Play.You.Picture']} {seen['Play.You.Left']} {seen['Play.You.Top']} hello desk"
        alone, with_them = (Image.open(shot).convert("RGB") for shot in self.reference(them))
        figure = ImageChops.difference(alone, with_them).getbbox()
        self.assertIsNotNone(figure, "their hero changed nothing on the headless field")
        shown = self.folder / "shown.png"

        bot = self.driver(address, ROOM, BOT)
        self.assertEqual(bot.stdout.readline().strip(), "Play.You.Picture=" + seen["Play.You.Picture"])
        until("the driver in the title", lambda: "with Bot" in title(main))

        # H puts the keys panel away (the game still waits for the first
        # key), leaving the field as the driver drew it.
        activate(play)
        run("xdotool", "key", "h")

        def figure_shown():
            grab_field(play, shown)
            return ImageChops.difference(Image.open(shown).convert("RGB").crop(figure),
                                         with_them.crop(figure)).getbbox() is None
        until("their hero on the play field where they walked", figure_shown, seconds=10)

        # The desktop's say line reaches the driver, which then leaves.
        run("xdotool", "key", "Return")  # past the wait for the first key
        say = until("the say window", lambda: windows_titled("^Say Window - room ")[:1])[0]
        activate(say)
        run("xdotool", "type", "--delay", "60", "bye")
        run("xdotool", "key", "--delay", "150", "Tab", "Return")
        _, errors = bot.communicate("await Play.TheySay.Caption=bye\n", timeout=WAIT)
        self.assertEqual(bot.returncode, 0, errors)
        until("the driver gone from the title", lambda: "with Bot" not in title(main))

        self.game.send_signal(2)
        self.assertEqual(self.game.wait(timeout=WAIT), 130)
        held = recording.read_text()
        self.assertRegex(held, r"(?m)^them PipRight \S+ \S+ hello desk$")
        self.assertIn("\nchat Bot joined\n", held)
        offline = run(GAME, "--headless", "--recording", str(recording))
        self.assertEqual(offline.returncode, 0, offline.stdout + offline.stderr)

    def test_play_together_hosts_a_room_the_driver_joins(self):
        main = self.start_game()
        activate(main)
        run("xdotool", "key", "alt+f")
        time.sleep(0.5)
        run("xdotool", "key", "p")
        dialog = until("the dialog", lambda: windows_titled("^Play Together")[:1])[0]
        time.sleep(0.5)
        activate(dialog)
        run("xdotool", "key", "--delay", "200", "alt+h", "Return")
        hosted = until("the hosted room in the title",
                       lambda: re.search(r" - room ([A-Z0-9]{6}) at [0-9.]+:(\d+)", title(main)))
        room, port = hosted.groups()
        bot = self.driver(f"127.0.0.1:{port}", room, "print Main.txtDisplay.Text\n")
        out, errors = bot.communicate(timeout=WAIT)
        self.assertEqual(bot.returncode, 0, errors)
        self.assertIn(f"You are Bot in room {room}", out)
        self.assertIn("Desk is here", out)
        config = (self.folder / "config" / "turnip-trek" / "turnip-trek.conf").read_text()
        self.assertIn("mode=host", config)
        self.assertIn("name=Desk", config)


if __name__ == "__main__":
    GAME, SERVER = sys.argv.pop(1), sys.argv.pop(1)
    for tool in ("xdotool", "xwininfo", "openbox", "import", "xprop"):
        if not shutil.which(tool):
            print(f"skipped: {tool} is not installed")
            sys.exit(77)
    try:
        import PIL  # noqa: F401
    except ImportError:
        print("skipped: python3-pil is missing")
        sys.exit(77)
    unittest.main()
