"""Two headless drivers and a room server on 127.0.0.1:0: each one's `Them`
becomes the other's `You`, `TheySay` the other's say line, a chat line sent
before the other came arrives with the room's history, and a player who
leaves takes their hero off the other's field. Every wait is bounded."""

import os
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

GAME = os.environ.get("TT_GAME", "")
SERVER = os.environ.get("TT_SERVER", "")
WAIT = 30

# Rook, who makes the room and speaks first; Pip, who comes later.
ANA = """\
type Main.txtSend hello before you came
click Main.btnSend
click Main.Image7
click Main.Command1
tick 60
type Say.txtSend hi
click Say.cmdSay
tick 2
await Play.Them.Picture=PipRight Play.TheySay.Caption=ready
print Play.Them.Picture Play.Them.Left Play.Them.Top Play.TheySay.Caption
print Play.You.Picture Play.You.Left Play.You.Top
type Say.txtSend bye
click Say.cmdSay
tick 2
await Play.TheySay.Caption=done
"""

BO = """\
click Main.Image3
click Main.Command1
tick 60
type Say.txtSend ready
click Say.cmdSay
tick 2
await Play.Them.Picture=RookRight Play.TheySay.Caption=hi
print Play.Them.Picture Play.Them.Left Play.Them.Top Play.TheySay.Caption
print Play.You.Picture Play.You.Left Play.You.Top
print Main.txtDisplay.Text
await Play.TheySay.Caption=bye
type Say.txtSend done
click Say.cmdSay
tick 2
await Play.Them.Picture=FennelLeft Play.Them.Left=3120 Play.TheySay.Caption=
"""


def printed(output):
    return dict(line.split("=", 1) for line in output.splitlines() if "=" in line)


class PlayTogetherTest(unittest.TestCase):
    def setUp(self):
        self.server = subprocess.Popen([SERVER, "--listen", "127.0.0.1:0", "--web", "/nonexistent"],
                                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        first = self.server.stdout.readline()
        self.assertTrue(first.startswith("listening on http://127.0.0.1:"), first)
        self.address = first.strip()[len("listening on http://"):].rstrip("/")
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.server.terminate()
        self.server.wait(timeout=WAIT)
        self.server.stdout.close()
        self.folder.cleanup()

    def driver(self, name, script, *room):
        path = Path(self.folder.name, name + ".script")
        path.write_text(script)
        return subprocess.Popen([GAME, "--headless", "--server", self.address, *room, "--name", name, str(path)],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def test_each_sees_the_other_and_the_history(self):
        ana = self.driver("Ana", ANA, "--room", "TRK234")
        time.sleep(0.5)  # Ana's line is in the room before Bo comes
        bo = self.driver("Bo", BO, "--room", "trk234")
        ana_out, ana_err = ana.communicate(timeout=WAIT)
        bo_out, bo_err = bo.communicate(timeout=WAIT)
        self.assertEqual((ana.returncode, bo.returncode), (0, 0), ana_err + bo_err)
        seen_by_ana, seen_by_bo = printed(ana_out), printed(bo_out)
        for seer, seen in ((seen_by_ana, seen_by_bo), (seen_by_bo, seen_by_ana)):
            for part in ("Picture", "Left", "Top"):
                self.assertEqual(seer["Play.Them." + part], seen["Play.You." + part], part)
        self.assertEqual(seen_by_ana["Play.TheySay.Caption"], "ready")
        self.assertEqual(seen_by_bo["Play.TheySay.Caption"], "hi")
        chat = bo_out.split("Main.txtDisplay.Text=", 1)[1]
        self.assertIn("Ana: hello before you came", chat)
        self.assertIn("You are Bo in room TRK234", chat)

    def test_a_room_that_cannot_be_had_is_one_line_and_status_1(self):
        run = subprocess.run([GAME, "--headless", "--server", "127.0.0.1:1", "--room", "TRK234", "-"],
                             input="", capture_output=True, text=True, timeout=WAIT)
        self.assertEqual(run.returncode, 1)
        self.assertIn("cannot join the room at ws://127.0.0.1:1/rooms", run.stderr)
        self.assertEqual(len(run.stderr.splitlines()), 1, run.stderr)

    def test_a_server_that_does_not_answer_gives_way_to_the_next(self):
        run = subprocess.run([GAME, "--headless", "--server", "127.0.0.1:1," + self.address,
                              "--room", "TRK234", "-"],
                             input="print Main.txtDisplay.Text\n", capture_output=True, text=True, timeout=WAIT)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("in room TRK234", run.stdout)

    def test_await_times_out_with_what_it_got(self):
        lonely = self.driver("Cy", "await Play.Them.Picture=PipRight\n")
        _, err = lonely.communicate(timeout=WAIT)
        self.assertEqual(lonely.returncode, 1)
        self.assertIn("Cy.script:1: after 10 s: expected Play.Them.Picture=PipRight, got <unloaded>", err)


if __name__ == "__main__":
    if len(sys.argv) > 2:
        GAME, SERVER = sys.argv.pop(1), sys.argv.pop(1)
    unittest.main()
