#!/usr/bin/python3
"""The page plays together with a headless driver, both in one room of the
room server that serves the page: each sees the other's hero and say line,
the driver's chat line reaches the page's chat column, and an invite link
(…/#room=CODE) opens the page straight into that room with its history.

  play_together_page_test.py --page BUILD-WEB/web --native BUILD/turnip-trek --server BUILD/turnip-trek-server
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
from browser_test import CHROMIUM_FLAGS, wait_for  # noqa: E402

ARGS = None
WAIT = 30

# The driver's Pip says hello before the page's hero is on its field, walks
# and speaks on its own, and waits for the page's say line.
BOT = """\
type Main.txtSend hi from the driver
click Main.btnSend
click Main.Image3
click Main.Command1
tick 60
key Play 39
tick 12
type Say.txtSend hello page
click Say.cmdSay
tick 2
print Play.You.Picture Play.You.Left Play.You.Top
await Play.TheySay.Caption=hi
print Play.Them.Picture Play.Them.Left Play.Them.Top
"""


def printed(output):
    return dict(line.split("=", 1) for line in output.splitlines() if "=" in line)


class PageInARoom(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = subprocess.Popen([str(ARGS.server), "--listen", "127.0.0.1:0", "--web", str(ARGS.page)],
                                      stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        first = cls.server.stdout.readline()
        assert first.startswith("listening on http://127.0.0.1:"), first
        cls.address = first.strip()[len("listening on http://"):].rstrip("/")
        cls.profile = tempfile.TemporaryDirectory(prefix="turnip-chromium-")
        cls.work = tempfile.TemporaryDirectory(prefix="turnip-together-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in CHROMIUM_FLAGS + ["--user-data-dir=" + cls.profile.name]:
            options.add_argument(flag)
        cls.browser = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.terminate()
        cls.server.wait(timeout=WAIT)
        cls.server.stdout.close()
        cls.profile.cleanup()
        cls.work.cleanup()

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

    def test_the_page_and_the_driver_see_each_other_and_an_invite_joins(self):
        self.open(f"http://{self.address}/index.html")
        wait_for(lambda: self.browser.find_element("id", "together").is_displayed(), what="the panel")
        name = self.browser.find_element("id", "together-name")
        name.clear()
        name.send_keys("Web")
        self.browser.find_element("id", "together-new").click()
        code = wait_for(lambda: self.status().startswith("In room ") and self.status()[8:14], WAIT,
                        "a new room")

        script = pathlib.Path(self.work.name, "bot.script")
        script.write_text(BOT)
        bot = subprocess.Popen([str(ARGS.native), "--headless", "--server", self.address, "--room", code,
                                "--name", "Bot", str(script)],
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        chat = lambda: self.shown("Main", "txtDisplay")["text"]
        wait_for(lambda: "Bot: hi from the driver" in chat(), WAIT, "the driver's chat line")
        self.assertIn("with Bot", wait_for(self.status, WAIT))

        # The page's hero on its field, saying hi.
        self.page("window.turnipTrek.core.click(0, 'Command1')")
        wait_for(lambda: self.shown("Play", "You"), WAIT, "the play field")
        them = wait_for(lambda: (lambda o: o["picture"] == "PipRight" and o)(self.shown("Play", "Them")), WAIT,
                        "the driver's hero on the page's field")
        wait_for(lambda: self.shown("Play", "TheySay")["caption"] == "hello page", WAIT, "the driver's say line")
        say = self.page("window.turnipTrek.scene().forms.find((f) => f.name === 'Say').id")
        self.page(f"window.turnipTrek.core.type({say}, 0, 'hi')")
        self.page(f"window.turnipTrek.core.click({say}, 'cmdSay')")
        out, err = bot.communicate(timeout=WAIT)
        self.assertEqual(bot.returncode, 0, err)
        seen_by_bot = printed(out)
        seen_by_page = dict(word.split("=", 1) for word in self.page("window.turnipTrek.state()").split()[1:])
        for part in ("Picture", "Left", "Top"):
            self.assertEqual(seen_by_bot["Play.Them." + part], seen_by_page["Play.You." + part], part)
        # The page shows the driver's hero in the pixel its place falls in.
        self.assertEqual((them["left"], them["top"]),
                         (int(seen_by_bot["Play.You.Left"]) // 15, int(seen_by_bot["Play.You.Top"]) // 15))

        # The invite link, opened afresh, joins the same room under the
        # name the page kept, and the room's history comes with it.
        invite = self.browser.find_element("id", "together-link").get_attribute("href")
        self.assertTrue(invite.endswith("#room=" + code), invite)
        self.open(invite)
        wait_for(lambda: self.status().startswith(f"In room {code}"), WAIT, "the invited room")
        self.assertIn("Bot: hi from the driver", chat())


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
