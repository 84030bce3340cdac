#!/usr/bin/env bash
# Runs every libFuzzer target for FUZZ_SECONDS (default 60) each, one after
# the other, and prints executions and crashes per target.
#   tests/fuzz/run_fuzz.sh BUILD_DIR [TARGET...]
# New inputs go to BUILD_DIR/fuzz-corpus/<target> (the seeds under
# tests/fuzz/corpus/<target> are read, never written); a crash is saved as
# BUILD_DIR/fuzz-crashes/<target>/crash-<sha1>: turn it into a regression
# input (tests/fuzz/corpus/<target>/regression-<what>) with its fix.
set -uo pipefail
build=$(cd "$1" && pwd)
shift
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${FUZZ_SECONDS:-60}
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(packet server client config command_line)

status=0
summary=()
for t in "${targets[@]}"; do
  exe="$build/tests/fuzz/fuzz_$t"
  work="$build/fuzz-corpus/$t"
  crashes="$build/fuzz-crashes/$t"
  log="$build/fuzz-logs/$t.log"
  mkdir -p "$work" "$crashes" "$(dirname "$log")"
  before=$(ls "$crashes" | wc -l)
  # Run in the build tree: the match targets load data/mods/default.
  (cd "$build" && "$exe" -max_total_time="$seconds" -max_len=16384 -rss_limit_mb=1024 -timeout=10 \
      -print_final_stats=1 -artifact_prefix="$crashes/" "$work" "$source_dir/tests/fuzz/corpus/$t") > "$log" 2>&1
  after=$(ls "$crashes" | wc -l)
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  took=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | grep -o 'in [0-9]*' | grep -o '[0-9]*' | tail -1)
  new=$((after - before))
  line=$(printf '%-13s %10s executions in %4s s, %d crash(es)' "$t" "${runs:-?}" "${took:-$seconds}" "$new")
  echo "$line"
  summary+=("$line")
  if [ "$new" -gt 0 ]; then
    status=1
    ls -t "$crashes" | head -n "$new" | sed "s|^|    $crashes/|"
    grep -m3 -E 'ERROR|invariant|runtime error|packet reader|command line|config.ini' "$log" | sed 's/^/    /'
  fi
done
exit $status
