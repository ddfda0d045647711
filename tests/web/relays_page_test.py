#!/usr/bin/python3
"""The page plays on through another relay when the one that served it is
killed: two relays share rooms through a Redis of the test's own, the page
comes from the first (which lists the second at /relays) and a headless
driver plays through the second; after a SIGKILL of the first, the page
rejoins its room through the second and the driver sees it again.

  relays_page_test.py --page BUILD-WEB/web --native BUILD/turnip-trek --server BUILD/turnip-trek-server
"""

import argparse
import json
import pathlib
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browser_test import CHROMIUM_FLAGS, wait_for  # noqa: E402

ARGS = None
WAIT = 30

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


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def started(command):
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    first = process.stdout.readline()
    assert first.startswith("listening on http://127.0.0.1:"), first
    return process, first.strip()[len("listening on http://"):].rstrip("/")


class PageAcrossRelays(unittest.TestCase):
    def setUp(self):
        self.redis_port = free_port()
        self.redis = subprocess.Popen(["redis-server", "--port", str(self.redis_port), "--bind", "127.0.0.1",
                                       "--save", "", "--appendonly", "no", "--dir", "/tmp"],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            try:
                socket.create_connection(("127.0.0.1", self.redis_port), timeout=1).close()
                break
            except OSError:
                time.sleep(0.05)
        redis = ["--redis", f"redis://127.0.0.1:{self.redis_port}"]
        self.second, self.second_address = started([str(ARGS.server), "--listen", "127.0.0.1:0", *redis])
        self.first, self.first_address = started(
            [str(ARGS.server), "--listen", "127.0.0.1:0", "--web", str(ARGS.page), *redis,
             "--relays", f"ws://{self.second_address}/rooms"])
        self.profile = tempfile.TemporaryDirectory(prefix="turnip-chromium-")
        self.work = tempfile.TemporaryDirectory(prefix="turnip-relays-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in CHROMIUM_FLAGS + ["--user-data-dir=" + self.profile.name]:
            options.add_argument(flag)
        self.browser = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)

    def tearDown(self):
        self.browser.quit()
        for process in (self.first, self.second, self.redis):
            if process.poll() is None:
                process.terminate()
            process.wait(timeout=WAIT)
        for process in (self.first, self.second):
            process.stdout.close()
        self.profile.cleanup()
        self.work.cleanup()

    def page(self, script):
        return self.browser.execute_script("return " + script)

    def shown(self, form, name):
        forms = self.page("window.turnipTrek.scene()")["forms"]
        found = [o for f in forms if f["name"] == form for o in f["objects"] if o["name"] == name]
        return found[0] if found else None

    def status(self):
        return self.browser.find_element("id", "together-status").text

    def say(self, line):
        form = self.page("window.turnipTrek.scene().forms.find((f) => f.name === 'Say').id")
        self.page(f"window.turnipTrek.core.type({form}, 0, '{line}')")
        self.page(f"window.turnipTrek.core.click({form}, 'cmdSay')")

    def test_the_serving_relay_lists_the_others_and_the_page_rejoins_through_them(self):
        with urllib.request.urlopen(f"http://{self.first_address}/relays", timeout=WAIT) as answer:
            self.assertEqual(json.load(answer), {"relays": [f"ws://{self.second_address}/rooms"]})

        self.browser.get(f"http://{self.first_address}/index.html")
        wait_for(lambda: self.page("document.body.dataset.ready"))
        wait_for(lambda: self.browser.find_element("id", "together").is_displayed(), what="the panel")
        name = self.browser.find_element("id", "together-name")
        name.clear()
        name.send_keys("Web")
        self.browser.find_element("id", "together-new").click()
        code = wait_for(lambda: self.status().startswith("In room ") and self.status()[8:14], WAIT, "a new room")

        script = pathlib.Path(self.work.name, "bot.script")
        script.write_text(BOT)
        bot = subprocess.Popen([str(ARGS.native), "--headless", "--server", self.second_address, "--room", code,
                                "--name", "Bot", str(script)],
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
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


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--page", type=pathlib.Path, required=True)
    parser.add_argument("--native", type=pathlib.Path, required=True)
    parser.add_argument("--server", type=pathlib.Path, required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
