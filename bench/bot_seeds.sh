#!/usr/bin/env bash
# Plays one bots-only match per seed, a few at a time, and sums them up.
#
#   bash ../bench/bot_seeds.sh [--seeds FIRST-LAST] [--jobs N] [--bin PATH] [bot_match options...]
#
# Run from the runnable tree (where bench/bot_match and data/ are). The
# options after the script's own go to every bot_match (for example
# `--minutes 15 --level 2`, or `--home-level 3 --away-level 1`).
#
# Why: one match says little about a change to the bots. Any change reshuffles
# every later event of a match, and over 15 match minutes the seconds the puck
# spends untouched past 10 s vary by about 10 s from one seed to the next; the
# mean of ten matches still carries about +-3 s. The summary prints each
# figure's mean with its standard deviation so two builds can be told apart
# (or not).
set -euo pipefail

first=1
last=10
jobs=2
bin=./bench/bot_match
args=()
while [ $# -gt 0 ]; do
    case "$1" in
    --seeds)
        [[ "${2:-}" =~ ^([0-9]+)-([0-9]+)$ ]] || { echo "--seeds wants FIRST-LAST, e.g. 1-10" >&2; exit 2; }
        first=${BASH_REMATCH[1]}
        last=${BASH_REMATCH[2]}
        shift 2
        ;;
    --jobs)
        [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || { echo "--jobs wants a count" >&2; exit 2; }
        jobs=$2
        shift 2
        ;;
    --bin)
        bin=${2:?--bin wants a path}
        shift 2
        ;;
    --seed)
        echo "the seeds come from --seeds" >&2
        exit 2
        ;;
    *)
        args+=("$1")
        shift
        ;;
    esac
done
[ "$first" -le "$last" ] || { echo "--seeds: FIRST is after LAST" >&2; exit 2; }
[ -x "$bin" ] || { echo "no bot_match at $bin (run from the build tree, or give --bin)" >&2; exit 2; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# Each match writes its own file; xargs runs `jobs` of them at once.
# A match that fails is left out of the summary and reported below it.
seq "$first" "$last" | xargs -P "$jobs" -I{} sh -c '"$0" --seed {} "$@" > "'"$dir"'/{}.txt" 2>/dev/null' "$bin" "${args[@]}" || true

for seed in $(seq "$first" "$last"); do
    printf 'seed %s\n' "$seed"
    cat "$dir/$seed.txt"
done | awk '
function num(s) { gsub(/[^0-9.]/, "", s); return s + 0 }
function add(name, v) { sum[name] += v; sq[name] += v * v; if (!(name in top) || v > top[name]) top[name] = v }
function mean(name) { return n ? sum[name] / n : 0 }
# Equal figures can leave the sum of squares a rounding error below zero.
function sd(name,  m, v) { if (n < 2) return 0; m = mean(name); v = (sq[name] - n * m * m) / (n - 1); return v > 0 ? sqrt(v) : 0 }
/^seed / { seed = $2; teams = 0; ++seen; next }
# A team line: name, level, goals, shots, taken, touches, possession.
NF == 7 && $7 ~ /%$/ && $2 ~ /^[0-9]+$/ {
    ++teams
    level[teams] = $2; goals[teams] = $3; shots[teams] = $4; touches[teams] = $6
    next
}
/^longest untouched in play:/ { longest = num($5); next }
/^untouched over 10 s:/ { over = num($5); past = num($7); next }
/^falls:/ {
    falls = num($2)
    if (teams != 2) next
    ++n
    add("goals", goals[1] + goals[2]); add("shots", shots[1] + shots[2]); add("touches", touches[1] + touches[2])
    add("longest", longest); add("over", over); add("past", past); add("falls", falls)
    if (goals[1] > 0 && goals[2] > 0) ++both
    if (level[1] != level[2]) {
        hi = level[1] > level[2] ? 1 : 2; lo = 3 - hi
        ++mixed; hi_goals += goals[hi]; lo_goals += goals[lo]
        if (goals[hi] > goals[lo]) ++won; else if (goals[hi] == goals[lo]) ++drawn; else ++lost
    }
    printf "seed %3d  goals %d-%d  shots %2d  longest untouched %5.1f s  over 10 s %2d times, %5.1f s past  falls %2d\n",
        seed, goals[1], goals[2], shots[1] + shots[2], longest, over, past, falls
    next
}
END {
    if (!n) { print "no match finished" > "/dev/stderr"; exit 1 }
    printf "\n%d matches\n", n
    printf "both teams scored in %d of %d\n", both, n
    if (mixed) printf "the higher level: won %d, drew %d, lost %d, goals %d to %d\n", won, drawn, lost, hi_goals, lo_goals
    printf "per match (mean +- standard deviation):\n"
    printf "  goals %.1f +- %.1f, shots on net %.1f +- %.1f, touches %.0f +- %.0f\n",
        mean("goals"), sd("goals"), mean("shots"), sd("shots"), mean("touches"), sd("touches")
    printf "  longest untouched %.1f +- %.1f s (at most %.1f s)\n", mean("longest"), sd("longest"), top["longest"]
    printf "  untouched over 10 s: %.1f +- %.1f times, %.1f +- %.1f s past the mark\n",
        mean("over"), sd("over"), mean("past"), sd("past")
    printf "  falls %.1f +- %.1f\n", mean("falls"), sd("falls")
    if (n < seen) { printf "%d of %d matches did not finish\n", seen - n, seen > "/dev/stderr"; exit 1 }
}'
