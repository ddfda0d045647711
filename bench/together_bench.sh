#!/usr/bin/env bash
# Two players in one room of the real room server on the loopback address:
# a key press on one side to Them moving on the other (p50, p99), and the
# bytes a second a walking player sends and the other receives.
# usage: bench/together_bench.sh BUILD_DIR [PRESSES]
set -euo pipefail
build=$(cd "$1" && pwd)
out=$(mktemp)
"$build/turnip-trek-server" --listen 127.0.0.1:0 --web /nonexistent >"$out" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null || true; rm -f "$out"' EXIT
for _ in $(seq 50); do grep -q '^listening on' "$out" && break; sleep 0.1; done
address=$(sed -n 's|^listening on http://\(127.0.0.1:[0-9]*\)/$|\1|p' "$out")
"$build/bench/rooms/together_bench" "$address" "${2:-200}"
