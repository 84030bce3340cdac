#!/usr/bin/env bash
# The soak: a real `korvane --server` with the default mod under changing
# load for MINUTES (default 10). Twelve load clients play throughout while
# one leaves every 2 s (every other one vanishing without a disconnect) and
# a new one joins; one more connection sends garbage; every minute a
# separate generator process with 3 clients joins and is killed with
# SIGKILL. The server's RSS is sampled every 10 s. At the end the server must
# still run, and its RSS must not have grown by more than SOAK_RSS_GROWTH_KB
# (default 20480) since the end of the first minute (warm-up). It is then
# stopped with SIGTERM; built with the sanitizers (SOAK_BUILD=build-asan)
# LeakSanitizer must report nothing.
#   bench/soak.sh [MINUTES]          (run from the repository root)
set -euo pipefail
minutes=${1:-10}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${SOAK_BUILD:-$root/build}" && pwd)
generator="${SOAK_GENERATOR:-$root/build/bench/load_generator}"
growth_limit=${SOAK_RSS_GROWTH_KB:-20480}
seconds=$((minutes * 60))
dir=$(mktemp -d)
pids=()
kept_log=${SOAK_LOG:-/tmp/korvane-soak-server.log}
cleanup() {
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null || true; done
  cp "$dir/server.log" "$kept_log" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
ln -s "$build/data" "$dir/data"

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }

log="$dir/server.log"
# In the sanitizer build a small quarantine keeps freed memory from
# swelling the RSS, so the bound measures the program, not the checker.
(cd "$dir" && ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:detect_leaks=1} \
  LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0} \
  UBSAN_OPTIONS=${UBSAN_OPTIONS:-suppressions=$root/tests/sanitizer/ubsan.supp:print_stacktrace=1} \
  exec "$build/korvane" --server --port 0) > "$log" 2>&1 &
server=$!
pids+=("$server")
port=
for _ in $(seq 300); do
  port=$(sed -n 's/^Listening on UDP port \([0-9]*\)$/\1/p' "$log")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "soak: the server did not start"; cat "$log"; exit 1; }
start_rss=$(rss_kb "$server")
echo "soak: server on port $port for $minutes min, RSS at start $start_rss kB"

"$generator" --port "$port" --clients 12 --seconds "$seconds" --churn --garbage --quiet > "$dir/load.log" 2>&1 &
load=$!
pids+=("$load")

warm_rss=
peak_rss=0
elapsed=0
while [ "$elapsed" -lt "$seconds" ]; do
  sleep 10
  elapsed=$((elapsed + 10))
  if ! kill -0 "$server" 2>/dev/null; then
    echo "soak: FAILED, the server died after $elapsed s (its output: $kept_log)"
    grep -A30 "ERROR: \|runtime error" "$log" | head -60 || tail -20 "$log"
    exit 1
  fi
  rss=$(rss_kb "$server")
  [ "$rss" -gt "$peak_rss" ] && peak_rss=$rss
  [ "$elapsed" -eq 60 ] && warm_rss=$rss
  if [ $((elapsed % 60)) -eq 20 ] && [ $((elapsed + 20)) -lt "$seconds" ]; then
    # A short-lived process of three clients, killed while they play.
    "$generator" --port "$port" --clients 3 --seconds 30 --quiet > /dev/null 2>&1 &
    victim=$!
    pids+=("$victim")
    (sleep 15; kill -KILL "$victim" 2>/dev/null) > /dev/null 2>&1 &
    disown "$victim" 2>/dev/null || true
  fi
  echo "soak: ${elapsed} s, RSS $rss kB"
done
wait "$load" || true
end_rss=$(rss_kb "$server")
[ -z "$warm_rss" ] && warm_rss=$start_rss
echo "soak: load finished: $(tail -3 "$dir/load.log" | tr '\n' ' ')"
echo "soak: RSS start $start_rss kB, after warm-up $warm_rss kB, end $end_rss kB, peak $peak_rss kB"

status=0
if ! kill -0 "$server" 2>/dev/null; then
  echo "soak: FAILED, the server is not running at the end"; status=1
fi
if [ $((end_rss - warm_rss)) -gt "$growth_limit" ]; then
  echo "soak: FAILED, RSS grew by $((end_rss - warm_rss)) kB after warm-up (bound $growth_limit kB)"; status=1
fi
kill -TERM "$server" 2>/dev/null || true
wait "$server" || true
if grep -q "ERROR: LeakSanitizer\|ERROR: AddressSanitizer\|runtime error" "$log"; then
  echo "soak: FAILED, the sanitizers reported:"; grep -A20 "ERROR:\|runtime error" "$log" | head -40; status=1
fi
[ "$status" -eq 0 ] && echo "soak: passed ($minutes min; the server ran throughout and stopped cleanly)"
exit $status
