#!/usr/bin/env bash
# Start of the program to its first drawn frame, with the key recordings already cached, and
# the peak memory over the first five seconds (the start screen). Needs hyperfine and GNU time;
# run on a release build:
#   bash bench/startup.sh build/release/app/pauta
set -euo pipefail
pauta=${1:-build/release/app/pauta}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf 'frames 1\n' >"$tmp/first_frame.pauta"
printf 'seconds 5\n' >"$tmp/five_seconds.pauta"
# A key press waits for the key sounds, which come on a worker after the first frame.
printf 'frames 1\ndown C4\nframes 1\n' >"$tmp/fill.pauta"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export XDG_DATA_HOME=$tmp/data
"$pauta" --script "$tmp/fill.pauta" 2>/dev/null  # fills the sound cache if it is empty
hyperfine --warmup 2 --runs 20 "$pauta --script $tmp/first_frame.pauta"
/usr/bin/time -f 'peak RSS over the first 5 s: %M KiB' \
  "$pauta" --script "$tmp/five_seconds.pauta" 2>&1 | grep 'peak RSS'
