#!/usr/bin/env bash
# A long play: the first 8 levels played through twice (autoplay), with the menus between, in
# the window at real time (about 25 minutes). Prints the resident memory on the main screen
# before the first round and after each, and the peak; fails when the end is more than 10 MB
# above the start. The accompaniments are rendered in the first round and read from the cache
# in the second. On a release build, in a real window (or SDL_VIDEODRIVER=offscreen):
#   bash bench/long_play.sh build/release/app/pauta
# `--headless` as a second argument checks the walk in a second, without a window or sound.
set -euo pipefail
cd "$(dirname "$0")/.."
pauta=$(realpath "${1:-build/release/app/pauta}")
mode=${2:-}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export XDG_DATA_HOME=$tmp/data XDG_CACHE_HOME=${PAUTA_BENCH_CACHE:-$tmp/cache}

# Each level's length in seconds, from the score checker's table.
mapfile -t lengths < <(python3 tools/scores/make_scores.py --check |
  awk '$1 ~ /^[0-9]+$/ && $1 <= 8 { for (i = 1; i < NF; i++) if ($(i + 1) == "s") print $i }')
[ ${#lengths[@]} -eq 8 ] || { echo "cannot read the levels' lengths" >&2; exit 1; }

{
  echo "tap IniciarApp"
  echo "seconds 2"
  echo "tap fechar_lgpd"
  # Long enough on the main screen for the window to drop the textures of the screens before
  # (those unused for 600 frames): the same steady state at each reading.
  echo "seconds 12"
  echo "dump"
  for round in 1 2; do
    echo "tap levels"
    echo "seconds 2"
    # After the first round the level view opens on page 2.
    [ "$round" = 2 ] && printf 'tap container_level/back\nseconds 1\n'
    echo "tap iniciante/level1"
    echo "seconds 1"
    echo "tap close_texto"
    echo "frames 1"
    for level in 1 2 3 4 5 6 7 8; do
      printf 'tap start_nivel/start\nautoplay on\nseconds %d\nautoplay off\n' \
        $((lengths[level - 1] + 12))
      if [ "$level" -lt 8 ]; then printf 'tap levelComplate/next\nseconds 2\n'; fi
    done
    echo "tap levelComplate/levels"
    echo "seconds 2"
    echo "tap home_partitura"
    echo "seconds 12"
    echo "dump"
  done
} >"$tmp/long.pauta"

if [ "$mode" = --headless ]; then
  "$pauta" --headless --script "$tmp/long.pauta" 2>/dev/null | python3 -c '
import json, sys
dumps = [json.loads(l) for l in sys.stdin]
screens = [d["screen"] for d in dumps]
stars = [sum(1 for k, v in d["Global"]["savedata"].items() if v > 0) for d in dumps]
print("levels with stars:", stars)
print("walk:", " -> ".join(screens))
sys.exit(0 if screens == ["cenas/main_screen"] * 3 and stars == [0, 8, 8] else 1)'
  exit
fi

# The game runs in the background; its resident memory is read at each dump, and every 0.2 s
# for the peak.
python3 - "$pauta" "$tmp/long.pauta" <<'EOF'
import subprocess, sys, threading, time

def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0

game = subprocess.Popen([sys.argv[1], "--script", sys.argv[2]], stdout=subprocess.PIPE,
                        stderr=subprocess.DEVNULL, text=True)
peak = 0
def watch():
    global peak
    while game.poll() is None:
        try:
            peak = max(peak, rss_kib(game.pid))
        except OSError:
            break
        time.sleep(0.2)
threading.Thread(target=watch, daemon=True).start()
marks = []
for line in game.stdout:
    marks.append(rss_kib(game.pid))
    names = ["start", "after round 1", "after round 2"]
    print(f"{names[len(marks) - 1]:>14}: {marks[-1] / 1024:.1f} MB resident", flush=True)
game.wait()
if len(marks) != 3:
    sys.exit(f"the walk stopped early (status {game.returncode})")
grown = (marks[2] - marks[0]) / 1024
print(f"peak {peak / 1024:.1f} MB; the end is {grown:+.1f} MB from the start (goal: at most +10)")
sys.exit(0 if grown <= 10 else 1)
EOF
