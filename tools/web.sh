#!/usr/bin/env bash
# Builds the browser version into build/web/ and serves it on http://localhost:8080 (PORT
# overrides). --build-only stops after the build.
#   1. the key sounds, rendered by the desktop program's synthesizer (build/web-host, tools/web_sounds),
#      and the sound bank's accompaniments (tools/sound_bank), fetched by a level when it opens
#   2. SDL2, SDL2_image, SDL2_ttf, FreeType, pugixml, nlohmann-json for WebAssembly (tools/web_deps.sh)
#   3. the game with Emscripten (build/web-cmake), its files gzipped beside them for the server
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
jobs="${PAUTA_JOBS:-6}"
tools/deps.sh
prefix="$(tools/web_deps.sh | tail -1)"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

cmake -S . -B build/web-host -DCMAKE_BUILD_TYPE=Release -DPAUTA_TESTS=OFF >/dev/null
cmake --build build/web-host --target web_sounds sound_bank -j "$jobs"
# Their own cache folder: the files in it are the ones shipped.
rm -rf build/web-sounds
XDG_CACHE_HOME="$root/build/web-host/cache" build/web-host/tools/web_sounds/web_sounds build/web-sounds
rm -rf build/web-bank
XDG_CACHE_HOME="$root/build/web-host/cache" build/web-host/tools/sound_bank/sound_bank \
  build/web-bank --jobs "$jobs"
# The music files are fetched, not packed; the bank's soundfont id names them.
cp build/web-bank/soundfont.txt build/web-sounds/
rm -rf build/web/music
mkdir -p build/web/music
cp build/web-bank/*.ogg build/web/music/

emcmake cmake -S . -B build/web-cmake -DCMAKE_BUILD_TYPE=Release -DPAUTA_WEB=ON \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DPAUTA_WEB_SOUNDS="$root/build/web-sounds" -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$root/build/web" \
  >/dev/null
cmake --build build/web-cmake --target pauta_web -j "$jobs"
for f in build/web/pauta.{html,js,wasm,data}; do gzip -9 -k -f "$f"; done
echo "built build/web/: $(du -ch build/web/pauta.*.gz | tail -1 | cut -f1) gzipped to download first," \
  "$(du -sh build/web/music | cut -f1) of music fetched level by level"
[ "${1:-}" = "--build-only" ] && exit 0
exec python3 tools/web_serve.py build/web "${PORT:-8080}"
