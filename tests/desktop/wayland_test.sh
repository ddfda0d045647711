#!/usr/bin/env bash
# The real program and the windows under a Wayland compositor with no X
# server: Weston's headless backend, at an output scale of 1 and of 2. The
# program starts, GO! shows the play field (a recording clicks it), and
# nothing is said on standard error; the windows' tests of fullscreen, F11
# and Esc pass there too.
#   wayland_test.sh PATH/TO/turnip-trek PATH/TO/widget_tests
# Exit status 77 (skipped) when Weston or Qt's Wayland plugin is missing.
set -euo pipefail

program=$(realpath "$1")
widget_tests=$(realpath "$2")
command -v weston >/dev/null || { echo "skipped: weston is not installed"; exit 77; }
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
  { echo "skipped: qt6-wayland is not installed"; exit 77; }

work=$(mktemp -d)
weston_pid= game_pid=
clean_up() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap clean_up EXIT
fail() { echo "wayland: FAILED: $*" >&2; exit 1; }

# No X server to fall back on, and a runtime folder of the test's own.
unset DISPLAY
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=wayland
mkdir -m 700 "$XDG_RUNTIME_DIR"

cat >"$work/go.txt" <<'SCRIPT'
click Main.Command1
tick 30
expect Play.State=shown
SCRIPT

# The game replays the script in its windows, from the work folder, where a
# core file lands if it crashes.
start_game() {
  rm -f "$work"/core*
  (cd "$work" && ulimit -c unlimited 2>/dev/null
    exec "$program" --no-sound --no-gamepad --replay "$work/go.txt") >"$work/out.txt" 2>"$work/err.txt" &
  game_pid=$!
}
# Waits (bounded) until the replay has said how it ended; false when the
# game ended first.
replay_ended() {
  for attempt in $(seq 1 100); do
    grep -qs '^replay: ' "$work/out.txt" && return 0
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}
# How the game ended, once it has: its exit status or its signal, and the
# stack of a core file where gdb can read one.
how_it_ended() {
  kill -0 "$game_pid" 2>/dev/null && { echo "still running"; return; }
  local status=0
  wait "$game_pid" 2>/dev/null || status=$?
  game_pid=
  if [ "$status" -gt 128 ]; then echo "killed by signal $(kill -l $((status - 128)))"; else echo "exit status $status"; fi
  local core
  for core in "$work"/core*; do
    [ -f "$core" ] && command -v gdb >/dev/null &&
      gdb -batch -ex 'thread apply all bt 20' "$program" "$core" 2>/dev/null | grep '^#' | head -n 60
  done
}

for scale in 1 2; do
  echo "wayland: output scale $scale"
  export WAYLAND_DISPLAY=turnip-trek-test-$scale
  weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --width=1920 --height=1080 \
    --scale="$scale" --idle-time=0 >"$work/weston-$scale.txt" 2>&1 &
  weston_pid=$!
  for attempt in $(seq 1 100); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
    sleep 0.1
  done
  [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || fail "weston did not start: $(cat "$work/weston-$scale.txt")"

  start_game
  if ! replay_ended && ! kill -0 "$game_pid" 2>/dev/null && [ ! -s "$work/out.txt" ] && [ ! -s "$work/err.txt" ]; then
    # Once in a great many starts, in CI, the program ended at once without
    # a word. Say how it ended, and what the compositor and a core file say,
    # then try once more: a second silent end fails the test.
    echo "wayland: the program ended at once at scale $scale: $(how_it_ended)"
    tail -n 20 "$work/weston-$scale.txt"
    start_game
    replay_ended || true
  fi
  grep -qx 'replay: the state matched the recording' "$work/out.txt" ||
    fail "GO! at scale $scale ($(how_it_ended)): $(cat "$work/out.txt" "$work/err.txt")"
  [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null ||
    fail "the game ended at scale $scale: $(cat "$work/err.txt")"
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=
  [ ! -s "$work/err.txt" ] || fail "standard error at scale $scale: $(cat "$work/err.txt")"

  "$widget_tests" --gtest_filter='Screens.Fullscreen*:Screens.Esc*' >"$work/widgets.txt" 2>&1 ||
    fail "the windows' tests at scale $scale: $(cat "$work/widgets.txt")"

  kill "$weston_pid"
  wait "$weston_pid" 2>/dev/null || true
  weston_pid=
done
echo "wayland: passed"
