#!/usr/bin/env bash
# The sound of the real program under Xvfb, written to a file by SDL's
# file-writing audio driver. A recorded GO! and jump, replayed in the
# windows, are heard in their order;
# M on the play field silences the game, and the next run starts silent
# without opening the audio system; --no-sound opens nothing either; and
# where no audio driver or no sound device works the game says so in one
# line, the sound library's own messages silenced, and plays on.
#   sound_test.sh PATH/TO/turnip-trek
# Exit status 77 (skipped) when the X tools are missing. Every wait is
# bounded, so a stuck program fails the test instead of hanging it.
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  program=$(realpath "$1")
  for tool in Xvfb xdotool openbox; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
  exec timeout --kill-after=10 170 "$(dirname "$0")/with_xvfb.sh" -s "-screen 0 1280x1024x24" "$0" --inside "$program"
fi

program=$2
python=${TT_PYTHON:-/usr/bin/python3}
here=$(cd "$(dirname "$0")" && pwd)
sounds=$(cd "$here/../../assets/sounds" && pwd)

step() { echo "sound: $*"; }
fail() { echo "sound: FAILED: $*" >&2; exit 1; }

source "$here/windows_under_xvfb.sh"
make_work_folder

# The player's preferences and Qt's run-time files stay in the test's folder.
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
mkdir -m 700 "$work/runtime"
start_window_manager "$work"

# GO! after tick 10, heard on tick 11; Z after tick 70, the jump heard on
# tick 71 and its landing on the ground 19 ticks later. In the late jump Z
# comes after tick 250, which leaves time to press M first.
recording() {
  printf '# GO! and a jump, for the sound test\nclock 16\ntick 10\nclick Main.Command1\n'
  printf 'tick %d\nkey Play 90\ntick 60\nexpect JumpStep=0 Play.You.Top=1640\n' "$1"
}
recording 60 >"$work/jump.txt"
recording 240 >"$work/late-jump.txt"

# replay NAME [VAR=VALUE...] [-- OPTIONS...]: replays jump.txt (or
# $RECORDING) with that environment until it says how it ended, then ends
# the program. With PRESS_M set, M is pressed on the play field as soon as
# it shows.
replay() {
  local name=$1 options=()
  shift
  local environment=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do environment+=("$1"); shift; done
  [ $# -gt 0 ] && { shift; options=("$@"); }
  env "${environment[@]}" "$program" --zoom 1 "${options[@]}" --replay "$work/${RECORDING:-jump.txt}" \
    >"$work/$name.out" 2>"$work/$name.err" &
  game_pid=$!
  if [ -n "${PRESS_M:-}" ]; then
    local main play
    main=$(wait_for_window "Ember2 - Online" | head -n 1)
    play=$(play_window "$main") || fail "$name: no play field"
    xdotool windowactivate --sync "$play" 2>/dev/null || xdotool windowfocus --sync "$play"
    xdotool key m
  fi
  replay_matched "$work/$name.out" ||
    fail "$name: the replay said: $(cat "$work/$name.out" "$work/$name.err")"
  sleep 0.5   # the landing's sound is written out
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=
}

# Where each sound starts in a file the disk driver wrote, in samples, or -1.
heard() {
  "$python" - "$1" "$sounds" go jump land <<'PYTHON'
import sys, wave
written = open(sys.argv[1], "rb").read() if __import__("os").path.exists(sys.argv[1]) else b""
for name in sys.argv[3:]:
    with wave.open(f"{sys.argv[2]}/{name}.wav") as w:
        start = w.readframes(300)
    at = written.find(start)
    print(name, at // 2 if at >= 0 and at % 2 == 0 else -1)
PYTHON
}

step "a GO! and a jump, heard in their order"
replay loud SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/loud.raw"
heard "$work/loud.raw" >"$work/loud.heard"
[ -s "$work/loud.err" ] && fail "standard error: $(cat "$work/loud.err")"
# Which tick each sound belongs to is the widget tests' to check, from the
# game's own record; here the real program plays them all, in their order.
# How soon after its tick each is heard is the machine's, not the game's.
"$python" - "$work/loud.heard" <<'PYTHON' || fail "$(cat "$work/loud.heard")"
import sys
at = dict((name, int(sample)) for name, sample in (line.split() for line in open(sys.argv[1])))
assert min(at.values()) >= 0, f"a sound is missing: {at}"
assert at["go"] < at["jump"] < at["land"], f"out of order: {at}"
PYTHON

step "M on the play field silences the jump"
PRESS_M=1 RECORDING=late-jump.txt replay muted SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/muted.raw"
[ -e "$work/muted.raw" ] || fail "the audio device was not open before M"
heard "$work/muted.raw" >"$work/muted.heard"
grep -qx 'jump -1' "$work/muted.heard" || fail "the jump was heard after M"
grep -qx 'sound=off' "$work/config/turnip-trek/turnip-trek.conf" ||
  fail "M was not remembered: $(cat "$work/config/turnip-trek/turnip-trek.conf" 2>&1)"

step "the next run starts silent and leaves the audio system alone"
replay remembered SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/remembered.raw"
[ -e "$work/remembered.raw" ] && fail "the audio device was opened"
[ -s "$work/remembered.err" ] && fail "standard error: $(cat "$work/remembered.err")"

step "--no-sound opens nothing"
rm -rf "$work/config"
replay no-sound SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/no-sound.raw" -- --no-sound
[ -e "$work/no-sound.raw" ] && fail "--no-sound opened the audio device"
[ -e "$work/config/turnip-trek/turnip-trek.conf" ] && fail "--no-sound changed the preferences"

step "no audio driver: one line, and the game plays on"
replay no-driver SDL_AUDIODRIVER=no-such-driver
[ "$(wc -l <"$work/no-driver.err")" -eq 1 ] && grep -q '^turnip-trek: no sound: ' "$work/no-driver.err" ||
  fail "standard error said: $(cat "$work/no-driver.err")"

step "no sound device: one line, the sound library's own messages silenced"
replay no-device SDL_AUDIODRIVER=alsa AUDIODEV=hw:99
[ "$(wc -l <"$work/no-device.err")" -eq 1 ] && grep -q '^turnip-trek: no sound: ' "$work/no-device.err" ||
  fail "standard error said: $(cat "$work/no-device.err")"

step "passed"
