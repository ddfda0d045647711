"""What the page's tests of playing together share: Chromium on the page,
the scene and the Play Together panel read and worked from outside, a
headless driver in the room, and the tests' command line.

  TEST.py --page BUILD-WEB/web --native BUILD/turnip-trek --server BUILD/turnip-trek-server
"""

import argparse
import pathlib
import subprocess
import sys
import tempfile
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "server"))
from browser_test import CHROMIUM_FLAGS, wait_for  # noqa: E402,F401

# The paths the command line gives: --page, --native and --server.
ARGS = None
WAIT = 30


class PageInChromium:
    """A test case's view of the page in a headless Chromium of its own."""

    @staticmethod
    def chromium():
        """A browser and the profile folder it keeps, for the caller to end."""
        profile = tempfile.TemporaryDirectory(prefix="turnip-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in CHROMIUM_FLAGS + ["--user-data-dir=" + profile.name]:
            options.add_argument(flag)
        return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options), profile

    def page(self, script):
        return self.browser.execute_script("return " + script)

    def open(self, url):
        self.browser.get("about:blank")
        self.browser.get(url)
        wait_for(lambda: self.page("document.body.dataset.ready"))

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

    def new_room(self, name):
        """Makes a room from the panel under `name`; its code."""
        wait_for(lambda: self.browser.find_element("id", "together").is_displayed(), what="the panel")
        field = self.browser.find_element("id", "together-name")
        field.clear()
        field.send_keys(name)
        self.browser.find_element("id", "together-new").click()
        return wait_for(lambda: self.status().startswith("In room ") and self.status()[8:14], WAIT, "a new room")

    def driver(self, server, room, script):
        """The headless driver as Bot in the room, playing `script`."""
        path = pathlib.Path(self.work.name, "bot.script")
        path.write_text(script)
        return subprocess.Popen([str(ARGS.native), "--headless", "--server", server, "--room", room,
                                 "--name", "Bot", str(path)],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def main(doc):
    global ARGS
    parser = argparse.ArgumentParser(description=doc.split("\n\n")[0])
    parser.add_argument("--page", type=pathlib.Path, required=True)
    parser.add_argument("--native", type=pathlib.Path, required=True)
    parser.add_argument("--server", type=pathlib.Path, required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(module="__main__", argv=[sys.argv[0]] + rest, verbosity=2)
