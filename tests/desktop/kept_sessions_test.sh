#!/usr/bin/env bash
# Every session played in the windows is kept in the user's data folder
# without asking, the newest ten of them; --replay-last replays the newest,
# --no-keep-sessions keeps none, and a folder that cannot be written costs
# one line on standard error, never the game. Run on Qt's offscreen
# platform, which needs no display.
#   kept_sessions_test.sh PATH/TO/turnip-trek
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
game_pid=
trap '[ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
sessions=$XDG_DATA_HOME/turnip-trek/sessions

fail() { echo "kept: FAILED: $*" >&2; exit 1; }
count() { find "$sessions" -name 'session-*.txt' 2>/dev/null | wc -l; }

# Plays one short session: starts the game, waits (bounded) until it runs,
# and ends it with a polite kill; $1 holds what it said on standard error.
play_once() {
  local err=$1
  shift
  "$program" --zoom 1 --no-sound --no-gamepad "$@" 2>"$err" >/dev/null &
  game_pid=$!
  sleep 1.5
  kill -0 "$game_pid" 2>/dev/null || fail "the game did not start: $(cat "$err")"
  kill -TERM "$game_pid"
  timeout 20 tail --pid="$game_pid" -f /dev/null || fail "the game did not end"
  wait "$game_pid" || true
  game_pid=
}

for i in 1 2 3; do play_once "$work/err.txt"; done
[ "$(count)" -eq 3 ] || fail "after three sessions the folder holds $(count)"
newest=$(find "$sessions" -name 'session-*.txt' | sort | tail -n 1)
head -n 1 "$newest" | grep -qx '# turnip-trek recording 2' || fail "a kept session is no recording"
tail -n 1 "$newest" | grep -q '^expect ' || fail "a kept session does not end with its check"
"$program" --headless "$newest" >/dev/null || fail "a kept session does not replay headless"

# The folder made ready with eight sessions played long ago: one more makes
# twelve, and the oldest two go.
for i in $(seq 1 8); do
  cp "$newest" "$sessions/session-20000101-00000$i-000.txt"
  touch -d "2000-01-01 00:00:0$i" "$sessions/session-20000101-00000$i-000.txt"
done
play_once "$work/err.txt"
[ "$(count)" -eq 10 ] || fail "after twelve sessions the folder holds $(count)"
for i in 1 2; do
  [ ! -e "$sessions/session-20000101-00000$i-000.txt" ] || fail "an old session was kept before a newer one"
done

play_once "$work/err.txt" --no-keep-sessions
[ "$(count)" -eq 10 ] || fail "--no-keep-sessions kept a session"

# The newest session replays in the windows, and is not kept again; a link
# named like a later session is no session.
newest=$(find "$sessions" -name 'session-*.txt' | sort | tail -n 1)
ln -s /etc/passwd "$sessions/session-99991231-235959-999.txt"
timeout 30 "$program" --zoom 1 --no-sound --no-gamepad --replay-last >"$work/replay.txt" 2>&1 &
game_pid=$!
for attempt in $(seq 1 60); do
  grep -q '^replay: ' "$work/replay.txt" && break
  sleep 0.5
done
kill "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
game_pid=
grep -qx 'replay: the state matched the recording' "$work/replay.txt" ||
  fail "--replay-last said: $(cat "$work/replay.txt")"
rm "$sessions/session-99991231-235959-999.txt"
[ "$(find "$sessions" -name 'session-*.txt' | sort | tail -n 1)" = "$newest" ] || fail "a replay was kept"

# A folder that cannot be made: the game plays on and says so once (the
# offscreen platform has chatter of its own on standard error).
rm -rf "$sessions"
touch "$sessions"
play_once "$work/err.txt"
[ "$(grep -c '^turnip-trek:' "$work/err.txt")" -eq 1 ] && grep -qx "turnip-trek: this session is not kept: cannot make the folder '$sessions': Not a directory" "$work/err.txt" ||
  fail "an unusable folder said: $(cat "$work/err.txt")"
echo "kept: passed"
