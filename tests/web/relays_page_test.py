#!/usr/bin/python3
"""The page plays on through another relay when the one that served it is
killed: two relays share rooms through a Redis of the test's own, the page
comes from the first (which lists the second at /relays) and a headless
driver plays through the second; after a SIGKILL of the first, the page
rejoins its room through the second and the driver sees it again.

  relays_page_test.py --page BUILD-WEB/web --native BUILD/turnip-trek --server BUILD/turnip-trek-server
"""

import json
import pathlib
import subprocess
import sys
import tempfile
import unittest
import urllib.request

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import together_page as together  # noqa: E402
from together_page import WAIT, PageInChromium, wait_for  # noqa: E402
from room_processes import Redis, started, stopped  # noqa: E402

# The driver waits for the page's hero to say ready, then, after the page's
# relay is killed, to say it is back.
BOT = """\
click Main.Image3
click Main.Command1
tick 60
await Play.TheySay.Caption=ready
await Play.TheySay.Caption=back
print Play.TheySay.Caption
"""


class PageAcrossRelays(PageInChromium, unittest.TestCase):
    def setUp(self):
        self.redis = Redis()
        server = str(together.ARGS.server)
        redis = ["--redis", self.redis.url]
        self.second, self.second_address = started([server, "--listen", "127.0.0.1:0", *redis],
                                                   stderr=subprocess.DEVNULL)
        self.first, self.first_address = started(
            [server, "--listen", "127.0.0.1:0", "--web", str(together.ARGS.page), *redis,
             "--relays", f"ws://{self.second_address}/rooms"], stderr=subprocess.DEVNULL)
        self.work = tempfile.TemporaryDirectory(prefix="turnip-relays-")
        self.browser, self.profile = self.chromium()

    def tearDown(self):
        self.browser.quit()
        for relay in (self.first, self.second):
            stopped(relay)
            relay.stdout.close()
        self.redis.stop()
        self.profile.cleanup()
        self.work.cleanup()

    def test_the_serving_relay_lists_the_others_and_the_page_rejoins_through_them(self):
        with urllib.request.urlopen(f"http://{self.first_address}/relays", timeout=WAIT) as answer:
            self.assertEqual(json.load(answer), {"relays": [f"ws://{self.second_address}/rooms"]})

        self.open(f"http://{self.first_address}/index.html")
        code = self.new_room("Web")
        bot = self.driver(self.second_address, code, BOT)
        wait_for(lambda: "with Bot" in self.status(), WAIT, "the driver in the room")
        self.page("window.turnipTrek.core.click(0, 'Command1')")
        wait_for(lambda: self.shown("Play", "You"), WAIT, "the play field")
        self.say("ready")
        wait_for(lambda: self.shown("Play", "Them")["picture"] == "PipRight", WAIT, "the driver's hero")

        self.first.kill()
        wait_for(lambda: "lost" in self.status(), WAIT, "the lost connection")
        wait_for(lambda: self.status().startswith(f"In room {code}") and "with Bot" in self.status(), WAIT,
                 "the room again, through the other relay")
        self.say("back")
        out, err = bot.communicate(timeout=WAIT)
        self.assertEqual(bot.returncode, 0, err)
        self.assertEqual(out, "Play.TheySay.Caption=back\n")


if __name__ == "__main__":
    together.main(__doc__)
