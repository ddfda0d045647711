#!/usr/bin/env bash
# A session played in the real windows under Xvfb and recorded: choose a
# character, GO!, walk, jump, pull and throw, change the speed in the
# settings, SAY a line, close the play field, GO! again, and Ctrl+C in the
# terminal. The recording must replay headless to its own final state, fail
# at the next check with a jump moved by a tick or left out, and replay once
# in the windows to a match while paused, stepped and sped up; headless, with
# CRLF line ends too, and an endless line is refused. Then: a full disk is
# said at once and the game plays on, and SIGHUP closes a recording.
#   record_replay_test.sh PATH/TO/turnip-trek
# With TT_REPLAY_SHOT=FILE.png it keeps a picture of the screen while a
# replay is watched, with TT_NOTE_SHOT=FILE.png one while the play
# field says the disk is full, to look at.
# Exit status 77 (skipped) when the X tools are missing. Every wait is
# bounded, so a stuck program fails the test instead of hanging it.
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  program=$(realpath "$1")
  for tool in Xvfb xdotool xwininfo openbox; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
  exec timeout --kill-after=10 260 "$(dirname "$0")/with_xvfb.sh" -s "-screen 0 1280x1024x24" "$0" --inside "$program"
fi

program=$2

step() { echo "record: $*"; }
fail() { echo "record: FAILED: $*" >&2; [ -f "$work/session.txt" ] && cat "$work/session.txt" >&2; exit 1; }

source "$(dirname "$0")/windows_under_xvfb.sh"
make_work_folder

# Clicks at a point of a window's client area, in game pixels; the client
# area is at the bottom of the window, under the menu bar. Under a window
# manager xwininfo, not xdotool, tells where the window really is.
click_in() {
  local window=$1 client_height=$2 x=$3 y=$4
  local info left top height
  info=$(xwininfo -id "$window")
  left=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
  top=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
  height=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
  click_at $((left + x)) $((top + height - client_height + y))
}

activate() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"; sleep 0.3; }

# Sends the game signal $1 and waits (bounded) for it to exit with status $2;
# $3 holds what it printed.
signal_game() {
  local signal=$1 expected=$2 output=$3 status=0
  kill "-$signal" "$game_pid"
  timeout 20 tail --pid="$game_pid" -f /dev/null || fail "the program did not end after SIG$signal"
  wait "$game_pid" || status=$?
  game_pid=
  [ "$status" -eq "$expected" ] ||
    fail "exit status $status after SIG$signal, expected $expected: $(cat "$output")"
}

# Replays $1 in the windows and waits (bounded) for the replay's verdict in
# $work/replay.txt, which must match the whole line $2 (a regular
# expression). With $3, once the play field
# shows it presses those keys on it (xdotool key names), the replay's own.
replay_in_windows() {
  QT_QPA_PLATFORM=xcb "$program" --zoom 1 --replay "$1" >"$work/replay.txt" 2>&1 &
  game_pid=$!
  if [ -n "${3:-}" ]; then
    local main play
    main=$(wait_for_window "Ember2 - Online" | head -n 1)
    play=$(play_window "$main") || fail "the replay showed no play field"
    activate "$play"
    # shellcheck disable=SC2086  # one word a key
    xdotool key --delay 150 $3
    [ -n "${TT_REPLAY_SHOT:-}" ] && import -window root "$TT_REPLAY_SHOT"
  fi
  for attempt in $(seq 1 120); do
    grep -q '^replay: ' "$work/replay.txt" && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.5
  done
  grep -qxE "$2" "$work/replay.txt" || fail "the replay of $1 in the windows said: $(cat "$work/replay.txt")"
}

stop_game() {
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=
}

# GO! and wait for the play field; a click lost while a window settles on a
# slow machine is given again, which is harmless once the play field is open.
press_go() {
  local main=$1
  for attempt in 1 2 3; do
    click_in "$main" 250 124 236
    play=$(play_window "$main") && return 0
  done
  fail "GO! did not open the play field"
}

openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1

step "recording at --clock-ms 10"
QT_QPA_PLATFORM=xcb "$program" --zoom 1 --clock-ms 10 --record "$work/session.txt" >"$work/out.txt" 2>&1 &
game_pid=$!
main=$(wait_for_window "Ember2 - Online" | head -n 1)
sleep 0.5
click_in "$main" 250 145 135   # the fourth portrait
play=
press_go "$main"

step "walking, jumping, pulling and throwing"
activate "$play"
xdotool key --delay 120 Right Right Right Right Right Right z
sleep 0.8
xdotool key --delay 120 Right Right Right Right Right Right Right Right space
sleep 1.5
xdotool key --delay 200 space Left z
sleep 1

step "changing the speed"
xdotool key F1
settings=$(wait_for_window "Ember2 Online - Settings" | head -n 1)
activate "$settings"
click_in "$settings" 89 148 40   # the speed bar's right-hand arrow, twice
sleep 0.3
click_in "$settings" 89 148 40
sleep 0.3
click_in "$settings" 89 104 70   # the button under it
sleep 0.5

step "saying a line"
say=$(wait_for_window "Say Window" | head -n 1)
activate "$say"
xdotool type --delay 80 "hello"
xdotool key --delay 150 Tab Return
sleep 0.5

step "closing the play field and pressing GO! again"
activate "$play"
xdotool key alt+F4
# The say window stays open; the play field's window goes.
for attempt in $(seq 1 50); do
  xdotool search --onlyvisible --name '^Ember2 - Online$' | grep -qvx "$main" || break
  sleep 0.2
done
activate "$main"
press_go "$main"
activate "$play"
xdotool key --delay 120 Right Right z
sleep 1

step "Ctrl+C"
signal_game INT 130 "$work/out.txt"

recording=$work/session.txt
for line in '^clock 10$' '^click Main\.Image4$' '^key Play 39$' '^key Play 90$' '^key Play 32$' \
  '^click Play\.mnuSettings$' '^scroll Settings\.SpeedBar [0-9]*$' '^type Say\.txtSend hello$' \
  '^click Say\.cmdSay$' '^close Play$'; do
  grep -q "$line" "$recording" || fail "the recording lacks $line"
done
[ "$(grep -c '^click Main\.Command1$' "$recording")" -ge 2 ] || fail "the recording lacks the second GO!"
tail -n 1 "$recording" | grep -q '^expect Energy=' || fail "the recording does not end with its state"

step "replaying headless"
"$program" --headless "$recording" >"$work/replayed.txt" 2>&1 || fail "headless replay: $(cat "$work/replayed.txt")"

# The first jump, moved one tick later (a tick before it, one fewer after
# it) or left out, must fail at the first check after it, at its line, and
# name every target that differs, the input trail among them.
jump=$(grep -n '^key Play 90$' "$recording" | head -n 1 | cut -d: -f1)
check=$(awk -v after="$jump" 'NR > after && /^expect / { print NR; exit }' "$recording")
[ -n "$jump" ] && [ -n "$check" ] || fail "no jump with a check after it"
# Replays $1 headless, which must fail its check at line $2 with words that
# match $3.
fails_at() {
  local status=0
  "$program" --headless "$1" >/dev/null 2>"$1.err" || status=$?
  [ "$status" -eq 1 ] || fail "$1 gave exit status $status: $(cat "$1.err")"
  grep -qE "^$1:$2: at tick [0-9]+: $3" "$1.err" || fail "$1 said: $(cat "$1.err")"
}

step "replaying with the jump at line $jump one tick later"
awk -v jump="$jump" '
  NR == jump { print "tick 1"; print; moved = 1; next }
  moved && /^tick [0-9]+$/ { print "tick " $2 - 1; moved = 0; next }
  { print }' "$recording" >"$work/moved.txt"
# One line more above the check, for the inserted tick.
fails_at "$work/moved.txt" $((check + 1)) 'expected .*InputTrail='

step "replaying with the jump left out"
sed "${jump}d" "$recording" >"$work/deleted.txt"
fails_at "$work/deleted.txt" $((check - 1)) 'expected '

# One replay in real time: the windows replay through the same reader and
# the same replay as the driver (the widget tests play Esc and every
# verdict there), so the other files are read headless.
step "replaying in the windows, paused, stepped and sped up"
replay_in_windows "$recording" 'replay: the state matched the recording' "space Right Right Right p plus plus minus"
kill -0 "$game_pid" 2>/dev/null || fail "the game did not go on after the replay"
stop_game

step "the same recording with CRLF line ends, and an endless line"
sed 's/$/\r/' "$recording" >"$work/crlf.txt"
"$program" --headless --recording "$work/crlf.txt" >/dev/null 2>"$work/crlf.err" ||
  fail "the recording with CRLF line ends did not replay: $(cat "$work/crlf.err")"
status=0
head -c 2000000 /dev/zero | "$program" --headless --recording - >/dev/null 2>"$work/zero.err" || status=$?
[ "$status" -eq 2 ] && grep -qx -- '-:1: line is longer than 1 MiB' "$work/zero.err" ||
  fail "an endless line gave status $status: $(cat "$work/zero.err")"

step "a full disk while recording, then SIGHUP"
# A file may grow to 1 KiB, as if the disk were full; the signal a longer
# write raises is ignored, so the write fails instead. Without sound, so
# that nothing but the game's own lines fills the capped output.
(ulimit -f 1; trap '' XFSZ
  exec env QT_QPA_PLATFORM=xcb "$program" --zoom 1 --no-sound --record "$work/full.txt") >"$work/full.out" 2>&1 &
game_pid=$!
main=$(wait_for_window "Ember2 - Online" | head -n 1)
sleep 0.5
play=
press_go "$main"
activate "$play"
xdotool key --delay 20 --repeat 150 Right
for attempt in $(seq 1 50); do
  grep -q 'stopped' "$work/full.out" && break
  sleep 0.2
done
grep -qx "turnip-trek: the recording '$work/full.txt' stopped: File too large" "$work/full.out" ||
  fail "a full disk said: $(cat "$work/full.out")"
kill -0 "$game_pid" 2>/dev/null || fail "the game stopped with the disk full"
[ -n "${TT_NOTE_SHOT:-}" ] && import -window root "$TT_NOTE_SHOT"
xdotool key --delay 100 Left Left
signal_game HUP 129 "$work/full.out"
grep -q "^turnip-trek: could not write all of the recording '$work/full.txt': File too large" \
  "$work/full.out" || fail "the end of a full recording said: $(cat "$work/full.out")"

step "SIGHUP closes a recording with its check"
QT_QPA_PLATFORM=xcb "$program" --zoom 1 --record "$work/hup.txt" >"$work/hup.out" 2>&1 &
game_pid=$!
main=$(wait_for_window "Ember2 - Online" | head -n 1)
click_in "$main" 250 145 135
sleep 0.5
signal_game HUP 129 "$work/hup.out"
"$program" --headless "$work/hup.txt" >/dev/null 2>&1 || fail "the recording closed by SIGHUP did not replay"

step "passed"
