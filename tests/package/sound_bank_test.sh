#!/usr/bin/env bash
# The sound bank: sound_bank renders all of it, and the game in its window, started with the bank
# among its data and an empty cache, opens every screen that plays music and renders nothing: no
# sound is rendered at start, no accompaniment on any screen, and nothing is written to the cache.
set -euo pipefail
sound_bank=$1
pauta=$2
source_data=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "$1"; exit 1; }

# The bundled data as installed, with the bank as its sounds/.
mkdir "$tmp/data"
for entry in "$source_data"/*; do ln -s "$entry" "$tmp/data/"; done
PAUTA_DATA_DIR=$tmp/data "$sound_bank" "$tmp/data/sounds" --jobs 3 2>"$tmp/bank.log" ||
  { cat "$tmp/bank.log"; fail "sound_bank failed"; }
summary=$(tail -1 "$tmp/bank.log")
wavs=$(find "$tmp/data/sounds" -name '*.wav' | wc -l)
oggs=$(find "$tmp/data/sounds" -name '*.ogg' | wc -l)
# 25 keys and 3 short sounds; 48 levels, the main screen, the hymn and lesson 17.
[ "$wavs" -eq 28 ] || fail "the bank holds $wavs key and short sounds, not 28: $summary"
[ "$oggs" -eq 51 ] || fail "the bank holds $oggs pieces of music, not 51: $summary"
[ -s "$tmp/data/sounds/soundfont.txt" ] || fail "the bank does not name its soundfont"

{
  echo "goto cenas/main_screen"
  echo "frames 20"
  for n in $(seq 1 48); do
    echo "goto cenas/nivel$n/nivel_$n"
    echo "frames 20"
  done
  echo "goto cenas/hino_375"
  echo "frames 20"
  echo "goto cenas/aprender/tempos/licao_1/licao_1"
  echo "frames 20"
  echo "dump"
} >"$tmp/every_music.pauta"
status=0
env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy PAUTA_DATA_DIR="$tmp/data" \
  XDG_CACHE_HOME="$tmp/cache" XDG_DATA_HOME="$tmp/home" \
  timeout 600 "$pauta" --script "$tmp/every_music.pauta" >"$tmp/out" 2>"$tmp/err" || status=$?
[ "$status" -eq 0 ] || { cat "$tmp/err"; fail "the game exited with $status"; }
grep -q '"screen":"cenas/aprender/tempos/licao_1/licao_1"' "$tmp/out" ||
  { cat "$tmp/out"; fail "the walk did not reach its last screen"; }
grep -q "sounds: 28 ready (0 rendered, 28 from the sound bank" "$tmp/err" ||
  { cat "$tmp/err"; fail "the key sounds did not all come from the bank"; }
if grep -q "of rendering" "$tmp/err"; then
  grep "of rendering" "$tmp/err"
  fail "music was rendered"
fi
made=$(find "$tmp/cache" -name '*.wav' -o -name '*.ogg' 2>/dev/null | wc -l)
[ "$made" -eq 0 ] || { find "$tmp/cache"; fail "$made sound files were written to the cache"; }

# The check above sees a rendering where there is one: without its file in the bank, the main
# screen's music is rendered and cached.
rm "$tmp"/data/sounds/musica_menu.*.ogg
printf 'goto cenas/main_screen\nframes 60\ndump\n' >"$tmp/main.pauta"
env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy PAUTA_DATA_DIR="$tmp/data" \
  XDG_CACHE_HOME="$tmp/cache" XDG_DATA_HOME="$tmp/home" \
  timeout 600 "$pauta" --script "$tmp/main.pauta" >"$tmp/out" 2>"$tmp/err"
grep -q "music musica/menu .* of rendering" "$tmp/err" || { cat "$tmp/err"; fail "no rendering told"; }
[ "$(find "$tmp/cache" -name 'musica_menu.*.ogg' | wc -l)" -eq 1 ] || fail "the rendering was not cached"
