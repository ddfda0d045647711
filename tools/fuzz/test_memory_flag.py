"""The fuzzer flags a script whose run takes more memory than it allows."""

import os
import pathlib
import subprocess
import sys
import tempfile
import textwrap
import unittest

FUZZER = pathlib.Path(__file__).resolve().parent / "run"

# A stand-in for the game: it holds 100 MB while it "runs" a script, and
# answers the fuzzer's first question (whether `clock` is known) at once.
HUNGRY = textwrap.dedent("""\
    #!%s
    import sys
    if sys.argv[-1] != "-":
        held = b"x" * (100 << 20)
    """) % sys.executable


class MemoryFlag(unittest.TestCase):
    def fuzz(self, memory_mb):
        with tempfile.TemporaryDirectory() as work:
            program = pathlib.Path(work) / "hungry"
            program.write_text(HUNGRY)
            program.chmod(0o755)
            return subprocess.run(
                [sys.executable, str(FUZZER), "--program", str(program), "--count", "1",
                 "--memory-mb", str(memory_mb), "--out", os.path.join(work, "faults")],
                capture_output=True, text=True, timeout=300)

    def test_a_script_over_the_limit_is_a_fault(self):
        done = self.fuzz(memory_mb=50)
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        self.assertRegex(done.stdout, r"seed 1: memory: a peak of 1\d\d MB, over 50 MB")

    def test_a_script_under_the_limit_passes(self):
        done = self.fuzz(memory_mb=300)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertRegex(done.stdout, r"peak RSS of a script 1\d\d MB, 0 faults")


if __name__ == "__main__":
    unittest.main()
