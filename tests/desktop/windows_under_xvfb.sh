# What the tests of the real program under Xvfb share: a folder of their own
# and finding the windows.
# Sourced; the caller defines fail MESSAGE, which must not return.

# Makes the test's folder $work, where the game keeps its preferences too
# (the player's own are none of the test's business), and, however the test
# ends, ends the game ($game_pid) and the window manager ($wm_pid) it
# started and removes the folder.
make_work_folder() {
  work=$(mktemp -d)
  export XDG_CONFIG_HOME=$work/config
  # The sessions the game keeps go to the work folder, not the user's.
  export XDG_DATA_HOME=$work/data
  game_pid= wm_pid=
  trap clean_up EXIT
}
clean_up() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  rm -rf "$work"
}

# Waits (up to a minute) until the replaying game $game_pid writes how the
# replay ended into the file $1, or ends; true when the state matched.
replay_matched() {
  for attempt in $(seq 1 240); do
    grep -qs '^replay: ' "$1" && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.25
  done
  grep -qx 'replay: the state matched the recording' "$1"
}

# Clicks at the point $1 $2 of the screen. xdotool's --sync waits until the
# pointer has moved, which takes its whole time-out of 15 s when the pointer
# is there already, so a pointer in place is not moved.
click_at() {
  local at
  at=$(xdotool getmouselocation | sed -E 's/^x:([0-9]+) y:([0-9]+) .*/\1 \2/')
  if [ "$at" = "$1 $2" ]; then
    xdotool click 1
  else
    xdotool mousemove --sync "$1" "$2" click 1
  fi
}

# Waits (bounded) for a visible window whose title is exactly $1; prints ids.
wait_for_window() {
  timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null || fail "no window '$1'"
}

# The play field has the start screen's title: it is the visible window of
# that title other than the start screen $1. Waits up to 10 s; returns 1
# when it does not open.
play_window() {
  local main=$1
  for attempt in $(seq 1 50); do
    for window in $(xdotool search --onlyvisible --name '^Ember2 - Online$' 2>/dev/null); do
      [ "$window" != "$main" ] && { echo "$window"; return 0; }
    done
    sleep 0.2
  done
  return 1
}

# Starts openbox with its settings under $1 and waits (bounded) until it has
# settled in: it names itself on the root window early, and a window mapped
# before it has loaded its theme may be left unmanaged and unmapped. Sets
# wm_pid.
start_window_manager() {
  HOME=$1 openbox </dev/null >"$1/openbox.txt" 2>&1 &
  wm_pid=$!
  for attempt in $(seq 1 100); do
    xprop -root _OB_THEME 2>/dev/null | grep -q '"' && { sleep 0.5; return 0; }
    sleep 0.1
  done
  fail "openbox did not start: $(cat "$1/openbox.txt")"
}

# A window's client rectangle as "X Y WIDTH HEIGHT", the frame left out.
client_rect() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}
