#!/usr/bin/env bash
# Prints the CPU share of an idle dedicated server over 10 seconds.
# Run from the runnable tree (the folder holding korvane and data/).
set -euo pipefail
seconds=${1:-10}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
ln -s "$(pwd)/data" "$dir/data"
exe="$(pwd)/korvane"
cd "$dir"
/usr/bin/env time -f "idle server over ${seconds} s: %P of one core (user %U s, system %S s)" \
  "$exe" --server --quit-after "$seconds" > /dev/null
