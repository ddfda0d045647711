#!/usr/bin/env python3
"""Checks every #include of the game's folders against the table of layers.

A source file belongs to the deepest folder of the table that holds it. It may
include headers of its own folder and of every folder its folder builds on,
directly or through others; Qt's and SDL's headers only where the table says
+qt. The game's own headers are written in quotes, never in angle brackets,
and no two files (a header with its source) include each other. Prints one
line for each include that crosses the layers the wrong way and exits 1;
exits 0 when there is none.
"""

import argparse
import re
import sys
from pathlib import Path

SOURCE_SUFFIXES = {".cpp", ".h"}
PROJECT_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
QT_INCLUDE = re.compile(r"^\s*#\s*include\s+<(Q[A-Za-z]*|Qt[A-Za-z]*/[^>]*|SDL[^>]*)>")
ANGLED_INCLUDE = re.compile(r"^\s*#\s*include\s+<([^>]+)>")
# Beside the layers: free to use any of them.
BESIDE = {"tests", "bench", "tools", "build", "cmake", "assets", "docs"}


class Table:
    def __init__(self, text):
        self.below = {}
        self.qt = set()
        for number, line in enumerate(text.splitlines(), 1):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            folder, *rest = words
            if folder in self.below:
                raise ValueError(f"layers.txt:{number}: {folder} is listed twice")
            for word in rest:
                if word != "+qt" and word not in self.below:
                    raise ValueError(
                        f"layers.txt:{number}: {folder} builds on {word}, "
                        "which is not listed above it")
            self.below[folder] = [w for w in rest if not w.startswith("+")]
            if "+qt" in rest:
                self.qt.add(folder)

    def reachable(self, folder):
        seen, todo = set(), [folder]
        while todo:
            for lower in self.below[todo.pop()]:
                if lower not in seen:
                    seen.add(lower)
                    todo.append(lower)
        return seen | {folder}

    def folder_of(self, path):
        """The deepest folder of the table holding `path`, or None."""
        parts = Path(path).parts
        for length in range(len(parts) - 1, 0, -1):
            folder = "/".join(parts[:length])
            if folder in self.below:
                return folder
        return None


def problems(root):
    root = Path(root)
    table = Table((root / "layers.txt").read_text())
    found = []
    for folder in table.below:
        if not (root / folder).is_dir():
            found.append(f"layers.txt names {folder}, which is no folder")
    for top in sorted(p for p in root.iterdir() if p.is_dir()):
        name = top.name
        if name.startswith(".") or name in BESIDE or name.startswith("build"):
            continue
        if name not in table.below:
            found.append(f"{name}/ holds sources but is not in layers.txt")
    includes = {}  # a file's stem (its header and source) -> the stems it includes
    for path in sorted(root.rglob("*")):
        relative = path.relative_to(root).as_posix()
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        folder = table.folder_of(relative)
        if folder is None:
            continue
        allowed = table.reachable(folder)
        stem = relative.rsplit(".", 1)[0]
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = PROJECT_INCLUDE.match(line)
            angled = ANGLED_INCLUDE.match(line)
            if angled and table.folder_of(angled.group(1)) is not None:
                found.append(f"{relative}:{number}: the game's own header {angled.group(1)} "
                             "is written in quotes, not angle brackets")
            elif match:
                other = match.group(1).rsplit(".", 1)[0]
                if other != stem:
                    includes.setdefault(stem, set()).add(other)
                included = table.folder_of(match.group(1))
                if included is not None and included not in allowed:
                    found.append(f"{relative}:{number}: {folder} may not include "
                                 f"{match.group(1)} ({included} is not below it)")
                elif included is None and "/" in match.group(1):
                    found.append(f"{relative}:{number}: {folder} may not include "
                                 f"{match.group(1)}, which is in no layer")
            elif QT_INCLUDE.match(line) and folder not in table.qt:
                found.append(f"{relative}:{number}: {folder} has no Qt in it, "
                             f"yet includes {line.strip()[len('#include '):].strip()}")
    for stem, others in sorted(includes.items()):
        for other in sorted(others):
            if stem < other and stem in includes.get(other, ()):
                found.append(f"{stem} and {other} include each other")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", nargs="?", default=Path(__file__).resolve().parents[2])
    found = problems(parser.parse_args().root)
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
