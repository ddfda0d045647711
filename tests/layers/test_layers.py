"""The layer check: the real tree passes, and each kind of wrong arrow fails."""

import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "layers"))
import check_layers  # noqa: E402

TABLE = """\
# folder   builds on
shell
level      shell
hero       level
front      hero +qt
front/pad  shell +qt
"""


def tree(files):
    root = Path(tempfile.mkdtemp())
    (root / "layers.txt").write_text(TABLE)
    for folder in ("shell", "level", "hero", "front/pad", "tests"):
        (root / folder).mkdir(parents=True, exist_ok=True)
    for path, text in files.items():
        (root / path).write_text(text)
    return root


class LayerCheck(unittest.TestCase):
    def test_the_game_keeps_its_layers(self):
        self.assertEqual(check_layers.problems(ROOT), [])

    def test_arrows(self):
        cases = [
            # (file, its text, the start of the problem, or None when allowed)
            ("hero/a.cpp", '#include "shell/game.h"\n', None),
            ("hero/a.cpp", '#include "hero/b.h"\n', None),
            ("front/pad/a.cpp", '#include <QString>\n#include "shell/x.h"\n', None),
            ("tests/a.cpp", '#include "front/w.h"\n', None),
            ("shell/a.cpp", '#include "level/play.h"\n', "shell/a.cpp:1: shell may not include"),
            ("level/a.h", '\n#include "hero/x.h"\n', "level/a.h:2: level may not include"),
            ("front/pad/a.cpp", '#include "front/w.h"\n', "front/pad/a.cpp:1: front/pad"),
            ("hero/a.cpp", '#include <QWidget>\n', "hero/a.cpp:1: hero has no Qt in it"),
            ("hero/a.cpp", '#include "tests/fixture.h"\n', "hero/a.cpp:1: hero may not include"),
            ("hero/a.cpp", '#include <SDL.h>\n', "hero/a.cpp:1: hero has no Qt in it"),
            ("hero/a.cpp", '#include <QtCore/QString>\n', "hero/a.cpp:1: hero has no Qt in it"),
            ("front/pad/a.cpp", '#include <SDL.h>\n', None),
            ("hero/a.cpp", '#include <shell/game.h>\n', "hero/a.cpp:1: the game's own header"),
            ("hero/a.cpp", '#include <vector>\n', None),
        ]
        for path, text, problem in cases:
            with self.subTest(path=path, text=text):
                found = check_layers.problems(tree({path: text}))
                if problem is None:
                    self.assertEqual(found, [])
                else:
                    self.assertEqual(len(found), 1, found)
                    self.assertTrue(found[0].startswith(problem), found)

    def test_two_files_that_include_each_other_are_named(self):
        root = tree({"front/a.h": '#include "front/b.h"\n', "front/a.cpp": '#include "front/a.h"\n',
                     "front/b.h": "", "front/b.cpp": '#include "front/b.h"\n#include "front/a.h"\n'})
        self.assertEqual(check_layers.problems(root), ["front/a and front/b include each other"])

    def test_a_wrong_sub_layer_is_refused(self):
        found = check_layers.problems(tree({"front/pad/a.cpp": '#include "hero/x.h"\n'}))
        self.assertEqual(len(found), 1, found)
        self.assertTrue(found[0].startswith("front/pad/a.cpp:1: front/pad may not include hero/x.h"), found)

    def test_a_folder_outside_the_table_is_named(self):
        root = tree({})
        (root / "extra").mkdir()
        self.assertEqual(check_layers.problems(root),
                         ["extra/ holds sources but is not in layers.txt"])

    def test_a_table_that_builds_upwards_is_refused(self):
        root = tree({})
        (root / "layers.txt").write_text("shell level\nlevel\n")
        with self.assertRaisesRegex(ValueError, "not listed above it"):
            check_layers.problems(root)


if __name__ == "__main__":
    unittest.main()
