#!/usr/bin/env bash
# Frame rate and simulation rate of Single Player (12 skaters, frames
# uncapped) at 1024x768 under Xvfb with Mesa's software renderer, with
# anti-aliasing off and at the default request of 16.
# Run from the runnable tree (the folder holding data/ and bench/).
set -uo pipefail
seconds=${1:-10}
status=0
for antialias in 0 16; do
  # Without a sound card the sound library explains itself on stderr; only
  # our own lines matter here.
  xvfb-run -a -s "-screen 0 1024x768x24" ./bench/single_player_frames --seconds "$seconds" --antialias "$antialias" \
    2> >(grep -v -e '^ALSA lib' -e '^AL lib' >&2)
  [ $? -eq 0 ] || status=1
done
exit $status
