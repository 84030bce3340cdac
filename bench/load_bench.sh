#!/usr/bin/env bash
# The load benchmark: a real `korvane --server` with the default mod on a
# free loopback port, and the load generator with 1, 12 and 31 clients (as
# many in play as the mod has places, the rest watching). For each: the
# server's CPU time per simulated pass (mean, p99), snapshots per second,
# bytes per snapshot and kbit/s per client, and the last client's join time.
# Run from the runnable tree (the folder holding korvane and data/).
#   bench/load_bench.sh [SECONDS] [CLIENTS...]
set -euo pipefail
seconds=${1:-15}
shift || true
counts=("$@")
[ ${#counts[@]} -eq 0 ] && counts=(1 12 31)
build=$(pwd)
dir=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill -KILL "$server_pid" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
ln -s "$build/data" "$dir/data"

for n in "${counts[@]}"; do
  log="$dir/server-$n.log"
  (cd "$dir" && exec "$build/korvane" --server --port 0 --pass-times) > "$log" 2>&1 &
  server_pid=$!
  port=
  for _ in $(seq 200); do
    port=$(sed -n 's/^Listening on UDP port \([0-9]*\)$/\1/p' "$log")
    [ -n "$port" ] && break
    sleep 0.1
  done
  if [ -z "$port" ]; then echo "the server did not start"; cat "$log"; exit 1; fi
  echo "== $n client(s), $seconds s of play =="
  if [ "$n" -ge 31 ]; then
    "$build/bench/load_generator" --port "$port" --clients "$n" --seconds "$seconds"
  else
    "$build/bench/load_generator" --port "$port" --clients "$n" --seconds "$seconds" --quiet
  fi
  kill -TERM "$server_pid"
  wait "$server_pid" || true
  server_pid=
  grep -h "Pass CPU time" "$log" | sed 's/^/server: /'
done
