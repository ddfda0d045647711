#!/usr/bin/env bash
# The room server under load, beside a bare forwarder on the same WebSocket
# library: N clients in N/2 rooms, each sending a presence 20 times a second.
# The server runs on core 0, the load on core 1. For each N and each server:
# the delivery delay (p50, p99), messages a second in and out, the server's
# share of its core and its resident memory. Then the same load on two
# relays sharing rooms through Redis, every room split across the two: the
# delay, and each process's share of the core they share.
# usage: bench/rooms_bench.sh BUILD_DIR [N...]   (default N: 100 500 1000 2000 5000)
set -euo pipefail
build=$(cd "$1" && pwd)
shift
counts=("${@:-100 500 1000 2000 5000}")
read -r -a counts <<<"${counts[*]}"
seconds=${TT_BENCH_SECONDS:-10}
# Two sockets a client on this machine: as many descriptors as allowed.
ulimit -n "$(ulimit -Hn)" 2>/dev/null || true
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_mb() { awk '/^VmRSS/ {printf "%.0f", $2 / 1024}' "/proc/$1/status"; }

# run_one NAME N COMMAND...: starts the server, loads it, prints a row.
run_one() {
  local name=$1 clients=$2
  shift 2
  local out
  out=$(mktemp)
  taskset -c 0 "$@" >"$out" 2>/dev/null &
  local server=$!
  for _ in $(seq 50); do grep -q '^listening on' "$out" && break; sleep 0.1; done
  local port
  port=$(sed -n 's|^listening on http://127.0.0.1:\([0-9]*\)/$|\1|p' "$out")
  local mode=relay path=/rooms
  [ "$name" = bare ] && mode=bare path=/
  local before="" figures="failed" after=""
  while read -r line; do
    if [ "$line" = measuring ]; then before=$(cpu_ticks "$server"); else figures=$line; fi
  done < <(timeout $((seconds + 90)) taskset -c 1 "$build/bench/rooms/room_load" \
    "ws://127.0.0.1:$port$path" "$clients" "$seconds" "$mode" 2>&1)
  after=$(cpu_ticks "$server")
  local rss
  rss=$(rss_mb "$server")
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -f "$out"
  local cpu=-1
  [ -n "$before" ] && cpu=$(echo "($after - $before) * 100 / $ticks / $seconds" | bc -l)
  printf '%-6s %s cpu=%.0f%% rss_mb=%s\n' "$name" "$figures" "$cpu" "$rss"
}

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# run_split N: the same load on two relays sharing rooms through a Redis,
# every room split across them (the worst case). The relays and Redis share
# core 0, as the one relay had it alone; the load keeps core 1.
run_split() {
  local clients=$1
  local redis_port
  redis_port=$(free_port)
  taskset -c 0 redis-server --port "$redis_port" --bind 127.0.0.1 --save '' --appendonly no >/dev/null &
  local redis=$!
  for _ in $(seq 50); do redis-cli -p "$redis_port" ping >/dev/null 2>&1 && break; sleep 0.1; done
  local pids=() urls=() out
  for _ in a b; do
    out=$(mktemp)
    taskset -c 0 "$build/turnip-trek-server" --listen 127.0.0.1:0 --web /nonexistent \
      --max-per-address 1000000 --max-connections 1000000 --max-rooms 1000000 \
      --redis "redis://127.0.0.1:$redis_port" >"$out" 2>/dev/null &
    pids+=($!)
    for _ in $(seq 50); do grep -q '^listening on' "$out" && break; sleep 0.1; done
    urls+=("ws://127.0.0.1:$(sed -n 's|^listening on http://127.0.0.1:\([0-9]*\)/$|\1|p' "$out")/rooms")
    rm -f "$out"
  done
  sleep 0.5
  local before=() after=() figures="failed"
  while read -r line; do
    if [ "$line" = measuring ]; then
      before=("$(cpu_ticks "${pids[0]}")" "$(cpu_ticks "${pids[1]}")" "$(cpu_ticks "$redis")")
    else figures=$line; fi
  done < <(timeout $((seconds + 90)) taskset -c 1 "$build/bench/rooms/room_load" \
    "${urls[0]},${urls[1]}" "$clients" "$seconds" relay 2>&1)
  after=("$(cpu_ticks "${pids[0]}")" "$(cpu_ticks "${pids[1]}")" "$(cpu_ticks "$redis")")
  local rss_a rss_b rss_redis
  rss_a=$(rss_mb "${pids[0]}"); rss_b=$(rss_mb "${pids[1]}"); rss_redis=$(rss_mb "$redis")
  kill "${pids[@]}" "$redis" 2>/dev/null || true
  wait "${pids[@]}" "$redis" 2>/dev/null || true
  local cpu=() i
  for i in 0 1 2; do
    if [ ${#before[@]} -eq 3 ]; then cpu+=("$(echo "(${after[$i]} - ${before[$i]}) * 100 / $ticks / $seconds" | bc -l)")
    else cpu+=(-1); fi
  done
  printf '%-6s %s cpu_a=%.0f%% cpu_b=%.0f%% cpu_redis=%.0f%% rss_mb=%s+%s+%s\n' split "$figures" \
    "${cpu[0]}" "${cpu[1]}" "${cpu[2]}" "$rss_a" "$rss_b" "$rss_redis"
}

for clients in "${counts[@]}"; do
  run_one relay "$clients" "$build/turnip-trek-server" --listen 127.0.0.1:0 --web /nonexistent \
    --max-per-address 1000000 --max-connections 1000000 --max-rooms 1000000
  run_one bare "$clients" "$build/bench/rooms/bare_forwarder"
  run_split "$clients"
done
