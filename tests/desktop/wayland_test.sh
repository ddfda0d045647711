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

  "$program" --no-sound --no-gamepad --replay "$work/go.txt" >"$work/out.txt" 2>"$work/err.txt" &
  game_pid=$!
  for attempt in $(seq 1 100); do
    grep -qs '^replay: ' "$work/out.txt" && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.2
  done
  grep -qx 'replay: the state matched the recording' "$work/out.txt" ||
    fail "GO! at scale $scale: $(cat "$work/out.txt" "$work/err.txt")"
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended at scale $scale: $(cat "$work/err.txt")"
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
