#!/usr/bin/env bash
# Runs a command under an X server of its own. Xvfb picks a free display
# number itself (-displayfd) and tells it once it takes connections, so
# servers started at the same moment on one machine, by this suite or by
# anyone else's, never take the same number, as xvfb-run -a's guesses can.
#   with_xvfb.sh [-s "SERVER ARGUMENTS"] COMMAND [ARGUMENT...]
set -u
server_arguments="-screen 0 1280x1024x24"
if [ "${1:-}" = -s ]; then
  server_arguments=$2
  shift 2
fi
number=$(mktemp)
# shellcheck disable=SC2086  # the server's arguments are several words
Xvfb -displayfd 3 -nolisten tcp $server_arguments 3>"$number" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$number"' EXIT
for attempt in $(seq 1 200); do
  [ -s "$number" ] && break
  kill -0 "$server" 2>/dev/null || { echo "with_xvfb.sh: Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
[ -s "$number" ] || { echo "with_xvfb.sh: Xvfb told no display in 20 s" >&2; exit 1; }
DISPLAY=:$(head -n 1 "$number") "$@"
