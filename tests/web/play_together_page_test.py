#!/usr/bin/python3
"""The page plays together with a headless driver, both in one room of the
room server that serves the page: each sees the other's hero and say line,
the driver's chat line reaches the page's chat column, and an invite link
(…/#room=CODE) opens the page straight into that room with its history.

  play_together_page_test.py --page BUILD-WEB/web --native BUILD/turnip-trek --server BUILD/turnip-trek-server
"""

import pathlib
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import together_page as together  # noqa: E402
from together_page import WAIT, PageInChromium, wait_for  # noqa: E402
from room_processes import started, stopped  # noqa: E402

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


class PageInARoom(PageInChromium, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server, cls.address = started(
            [str(together.ARGS.server), "--listen", "127.0.0.1:0", "--web", str(together.ARGS.page)],
            stderr=subprocess.DEVNULL)
        cls.work = tempfile.TemporaryDirectory(prefix="turnip-together-")
        cls.browser, cls.profile = cls.chromium()

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        stopped(cls.server)
        cls.server.stdout.close()
        cls.profile.cleanup()
        cls.work.cleanup()

    def test_the_page_and_the_driver_see_each_other_and_an_invite_joins(self):
        self.open(f"http://{self.address}/index.html")
        code = self.new_room("Web")
        bot = self.driver(self.address, code, BOT)
        chat = lambda: self.shown("Main", "txtDisplay")["text"]
        wait_for(lambda: "Bot: hi from the driver" in chat(), WAIT, "the driver's chat line")
        self.assertIn("with Bot", wait_for(self.status, WAIT))

        # The page's hero on its field, saying hi.
        self.page("window.turnipTrek.core.click(0, 'Command1')")
        wait_for(lambda: self.shown("Play", "You"), WAIT, "the play field")
        them = wait_for(lambda: (lambda o: o["picture"] == "PipRight" and o)(self.shown("Play", "Them")), WAIT,
                        "the driver's hero on the page's field")
        wait_for(lambda: self.shown("Play", "TheySay")["caption"] == "hello page", WAIT, "the driver's say line")
        self.say("hi")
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


if __name__ == "__main__":
    together.main(__doc__)
