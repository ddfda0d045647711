#!/usr/bin/env bash
# How soon after its clock tick a sound is heard, in the real program under
# Xvfb, with SDL's file-writing audio driver:
#   bench/sound_latency.sh [PATH/TO/turnip-trek] [RUNS]
# replays a recorded GO! and jump RUNS times (default 3) and reports, for
# the jump (60 ticks after GO!) and its landing (19 ticks after the jump),
# how far each is heard from where its tick puts it, in milliseconds. The
# game's tests check which tick each sound belongs to from the game's own
# record; this is the machine's share, which a loaded machine stretches.
# Needs xvfb, openbox and xdotool (tools/setup.sh installs them).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/turnip-trek}")
runs=${2:-3}

if [ "${3:-}" != --inside ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$program" "$runs" --inside
fi

fail() { echo "sound latency: $*" >&2; exit 1; }
source "$root/tests/desktop/windows_under_xvfb.sh"
make_work_folder
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
mkdir -m 700 "$work/runtime"
start_window_manager "$work"
printf 'clock 16\ntick 10\nclick Main.Command1\ntick 60\nkey Play 90\ntick 60\nexpect JumpStep=0 Play.You.Top=1640\n' \
  >"$work/jump.txt"

for run in $(seq 1 "$runs"); do
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/heard.raw" "$program" --zoom 1 --no-gamepad \
    --no-keep-sessions --replay "$work/jump.txt" >"$work/out.txt" 2>&1 &
  game_pid=$!
  replay_matched "$work/out.txt" || fail "the replay said: $(cat "$work/out.txt")"
  sleep 0.5
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=
  /usr/bin/python3 - "$work/heard.raw" "$root/assets/sounds" "$run" <<'PYTHON'
import sys, wave
written = open(sys.argv[1], "rb").read()
at = {}
for name in ("go", "jump", "land"):
    with wave.open(f"{sys.argv[2]}/{name}.wav") as w:
        start = w.readframes(300)
    found = written.find(start)
    at[name] = found // 2 if found >= 0 and found % 2 == 0 else None
rate, tick_ms = 22050, 16
figures = []
for first, then, ticks in (("go", "jump", 60), ("jump", "land", 19)):
    if at[first] is None or at[then] is None:
        figures.append(f"{then}: not heard")
        continue
    gap_ms = (at[then] - at[first]) / rate * 1000
    figures.append(f"{then} {gap_ms - ticks * tick_ms:+.0f} ms")
print(f"run {sys.argv[3]}: " + ", ".join(figures) + " (against its tick; one buffer is 23 ms)")
PYTHON
done
