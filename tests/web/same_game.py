#!/usr/bin/python3
"""The same game, bit for bit: every driver script of the suite, and a fixed
range of the fuzzer's random scripts, runs through the WebAssembly driver
under Node and through the native program, and both print exactly the same
on standard output and standard error and exit with the same status. Some
of the random scripts run again with --recording, which both must read as
a recording that may only play.

A script that takes a screenshot is left out and named: the browser build has
no picture of its own to write (the page draws the scene itself).

  same_game.py --native BUILD/turnip-trek --web BUILD-WEB/node/turnip-trek-headless.js
               [--node NODE] [--seeds N]
"""

import argparse
import importlib.machinery
import importlib.util
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]


def fuzz_generator():
    """The fuzzer's script generator, from tools/fuzz/run."""
    loader = importlib.machinery.SourceFileLoader("fuzz_run", str(ROOT / "tools/fuzz/run"))
    spec = importlib.util.spec_from_loader("fuzz_run", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module.Generator(module.Layout(ROOT), {"clock"})


def run(command, script, timeout=600):
    done = subprocess.run(command + [str(script)], capture_output=True, timeout=timeout)
    return done.returncode, done.stdout, done.stderr


def differences(native, web, script, clock_ms=None, recording=False):
    """What the two programs did differently with the script, or []."""
    options = ["--clock-ms", str(clock_ms)] if clock_ms else []
    options += ["--recording"] if recording else []
    expected = run([native, "--headless"] + options, script)
    got = run(web + options, script)
    problems = []
    for what, a, b in zip(("exit status", "standard output", "standard error"), expected, got):
        if a != b:
            problems.append("%s: %s: native %r, web %r" % (script, what, a if what == "exit status"
                                                              else a[-400:], b if what == "exit status"
                                                              else b[-400:]))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--native", required=True)
    parser.add_argument("--web", required=True)
    parser.add_argument("--node", default="node")
    parser.add_argument("--seeds", type=int, default=64)
    args = parser.parse_args()
    web = [args.node, args.web]

    problems, compared, skipped = [], 0, []
    for script in sorted((ROOT / "tests/scripts").glob("*.script")):
        lines = script.read_text(encoding="utf-8", errors="surrogateescape").splitlines()
        if any(line.split()[:1] == ["screenshot"] for line in lines):
            skipped.append(script.name)
            continue
        for clock_ms in (None, 7):
            problems += differences(args.native, web, script, clock_ms)
            compared += 1

    # What cannot be read is refused the same way: a folder, a missing file.
    for unreadable in (ROOT / "tests/scripts", ROOT / "tests/scripts/missing.script"):
        problems += differences(args.native, web, unreadable)
        compared += 1

    generator = fuzz_generator()
    with tempfile.TemporaryDirectory(prefix="turnip-same-") as work:
        for seed in range(1, args.seeds + 1):
            shots = {"folder": work, "taken": 0, "bad": []}
            commands = [c for c in generator.script(seed, shots) if not c.startswith("screenshot ")]
            script = pathlib.Path(work) / ("seed-%d.script" % seed)
            script.write_text("\n".join(commands) + "\n", encoding="utf-8",
                              errors="surrogateescape")
            problems += differences(args.native, web, script)
            compared += 1
            if seed % 8 == 0:
                problems += differences(args.native, web, script, recording=True)
                compared += 1

    for problem in problems:
        print(problem)
    print("same game: %d runs compared, %d differ; left out (they take screenshots): %s"
          % (compared, len(problems), ", ".join(skipped) or "none"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
