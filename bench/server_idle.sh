#!/usr/bin/env bash
# Prints the CPU share of an idle dedicated server with the default mod: the
# processor time it takes over `seconds` (default 10) once it has started,
# read from /proc, so loading the mod does not count.
# Run from the runnable tree (the folder holding korvane and data/).
set -euo pipefail
seconds=${1:-10}
settle=2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
ln -s "$(pwd)/data" "$dir/data"
exe="$(pwd)/korvane"
cd "$dir"
"$exe" --server --quit-after $((seconds + settle + 2)) > /dev/null &
pid=$!
# utime + stime of the process, in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
sleep "$settle"
start=$(ticks)
start_ns=$(date +%s%N)
sleep "$seconds"
end=$(ticks)
end_ns=$(date +%s%N)
wait "$pid"
hz=$(getconf CLK_TCK)
awk -v t=$((end - start)) -v hz="$hz" -v ns=$((end_ns - start_ns)) \
  'BEGIN { printf "idle server over %.1f s: %.2f %% of one core (%d ticks of 1/%d s)\n", ns / 1e9, 100 * t / hz / (ns / 1e9), t, hz }'
