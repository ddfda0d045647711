"""The window fuzzer gives the program a home folder of its own, and removes
it at the end: what random keys bind and keep never reaches the player's."""

import os
import pathlib
import subprocess
import tempfile
import textwrap
import unittest

WINDOWS = pathlib.Path(__file__).resolve().parent / "windows"

# A stand-in for the game: it writes down where its folders are, and what is
# in its home folder, then shows a window of the game's name until killed.
STAND_IN = textwrap.dedent("""\
    #!/bin/bash
    mkdir -p "$XDG_CONFIG_HOME/turnip-trek" && echo kept >"$XDG_CONFIG_HOME/turnip-trek/turnip-trek.conf"
    printf '%s\\n' "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" >"$FOLDERS_FILE"
    exec xmessage -title 'Ember2 - Online' -buttons '' 'a stand-in'
    """)


class WindowFuzzerHome(unittest.TestCase):
    def test_the_program_runs_in_a_home_of_its_own_that_is_removed(self):
        with tempfile.TemporaryDirectory() as work:
            program = pathlib.Path(work) / "stand-in"
            program.write_text(STAND_IN)
            program.chmod(0o755)
            folders = pathlib.Path(work) / "folders.txt"
            env = dict(os.environ, FOLDERS_FILE=str(folders), HOME=work, TMPDIR=work)
            done = subprocess.run([str(WINDOWS), str(program), "1", "1"], env=env,
                                  capture_output=True, text=True, timeout=120)
            self.assertTrue(folders.exists(), done.stdout + done.stderr)
            home, *others = folders.read_text().splitlines()
            self.assertNotEqual(home, work)
            self.assertTrue(home.startswith(work + "/turnip-windows-home."), home)
            for folder in others:
                self.assertTrue(folder.startswith(home + "/"), folder)
            self.assertFalse(pathlib.Path(home).exists(), "the fuzzer's home is left behind")
            self.assertEqual(sorted(p.name for p in pathlib.Path(work).iterdir()),
                             ["folders.txt", "stand-in"])


if __name__ == "__main__":
    unittest.main()
