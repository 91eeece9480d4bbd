#!/usr/bin/env bash
# Peak memory while levels play to their end (autoplay, offscreen window, dummy audio driver):
# the first opening, which renders the accompaniment, then one that reads it from the cache.
# Runs in real time (level 37 takes about 3.5 minutes a run). Needs GNU time; on a release build:
#   bash bench/level_memory.sh build/release/app/pauta 37 48
set -euo pipefail
cd "$(dirname "$0")/.."
pauta=$(realpath "${1:-build/release/app/pauta}")
shift || true
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(37)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export XDG_DATA_HOME=$tmp/data XDG_CACHE_HOME=$tmp/cache
# The key recordings into the cache: they come on a worker after the first frame, and a key
# press waits for them.
printf 'frames 1\ndown C4\nframes 1\n' >"$tmp/start.pauta"
"$pauta" --script "$tmp/start.pauta" 2>/dev/null
for level in "${levels[@]}"; do
  # The level's length in seconds, from the score checker's table, and a margin for the
  # countdown and the end.
  length=$(python3 tools/scores/make_scores.py --check |
    awk -v n="$level" '$1 == n { for (i = 1; i < NF; i++) if ($(i + 1) == "s") print $i }')
  printf 'frames 2\ntap start_nivel/start\nautoplay on\nseconds %d\n' $((length + 15)) >"$tmp/play.pauta"
  for run in first cached; do
    [ "$run" = first ] && rm -f "$XDG_CACHE_HOME"/pauta/musica_*
    /usr/bin/time -f "level $level, $run opening: peak RSS %M KiB" \
      "$pauta" --screen "cenas/nivel$level/nivel_$level" --script "$tmp/play.pauta" 2>&1 >/dev/null |
      grep 'peak RSS'
  done
done
echo "cache folder: $(du -sk "$XDG_CACHE_HOME/pauta" | cut -f1) KiB"
