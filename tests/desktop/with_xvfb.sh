#!/usr/bin/env bash
# Runs a command under an X server of its own. Xvfb picks a free display
# number itself (-displayfd) and tells it once it takes connections, so
# servers started at the same moment on one machine, by this suite or by
# anyone else's, never take the same number, as xvfb-run -a's guesses can.
# It never resets: by default an X server resets when its last client
# leaves, and a client connecting in that moment (a window manager started
# just as a probe of the display ends) is turned away.
# The command starts once the server answers a client; when it fails, what
# the server said follows its output.
#   with_xvfb.sh [-s "SERVER ARGUMENTS"] COMMAND [ARGUMENT...]
set -u
server_arguments="-screen 0 1280x1024x24"
if [ "${1:-}" = -s ]; then
  server_arguments=$2
  shift 2
fi
number=$(mktemp)
server_log=$(mktemp)
# shellcheck disable=SC2086  # the server's arguments are several words
Xvfb -displayfd 3 -nolisten tcp -noreset $server_arguments 3>"$number" 2>"$server_log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$number" "$server_log"' EXIT
said_by_server() { echo "with_xvfb.sh: Xvfb said: $(cat "$server_log")" >&2; }
for attempt in $(seq 1 200); do
  [ -s "$number" ] && break
  kill -0 "$server" 2>/dev/null || { echo "with_xvfb.sh: Xvfb did not start" >&2; said_by_server; exit 1; }
  sleep 0.1
done
[ -s "$number" ] || { echo "with_xvfb.sh: Xvfb told no display in 20 s" >&2; said_by_server; exit 1; }
display=:$(head -n 1 "$number")
# It has told its number; a client that connects now must be answered.
answered=
for attempt in $(seq 1 100); do
  xdpyinfo -display "$display" >/dev/null 2>&1 && { answered=yes; break; }
  kill -0 "$server" 2>/dev/null || { echo "with_xvfb.sh: Xvfb on $display ended at once" >&2; said_by_server; exit 1; }
  sleep 0.1
done
[ -n "$answered" ] || { echo "with_xvfb.sh: Xvfb on $display answered no client in 10 s" >&2; said_by_server; exit 1; }
DISPLAY=$display "$@"
status=$?
if [ "$status" -ne 0 ]; then
  kill -0 "$server" 2>/dev/null || echo "with_xvfb.sh: Xvfb had ended" >&2
  said_by_server
fi
exit "$status"
