#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_image with its own SVG loader,
# SDL2_ttf on FreeType, libogg and libvorbis, pugixml, nlohmann-json) for WebAssembly with Debian's Emscripten, from Debian's source packages.
# Emscripten here cannot download its ports, so each library is built from `apt-get source`.
# The result is cached in build/web-deps/prefix (PAUTA_WEB_DEPS overrides the folder); a library
# already there is not built again. Prints the prefix on its last line.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
deps="${PAUTA_WEB_DEPS:-$root/build/web-deps}"
prefix="$deps/prefix"
jobs="${PAUTA_JOBS:-6}"
mkdir -p "$deps/src" "$prefix"

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
need=(emscripten dpkg-dev python3)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Debian's node does not look in /usr/share/nodejs, where Emscripten's acorn is.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# apt-get source needs a deb-src line; Debian 12 keeps its sources in deb822 form.
have_sources() { apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; }
if ! have_sources; then
  list=/etc/apt/sources.list.d/pauta-deb-src.sources
  if [ ! -f "$list" ]; then
    echo "adding Debian's source packages to apt ($list)" >&2
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
      "${sudo[@]}" tee "$list" >/dev/null
  fi
  "${sudo[@]}" apt-get update -qq
fi

# Unpacks a Debian source package into $deps/src once; prints its folder.
fetch() {
  local pkg=$1
  local dir
  dir=$(find "$deps/src/$pkg" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -1)
  if [ -z "$dir" ]; then
    mkdir -p "$deps/src/$pkg"
    (cd "$deps/src/$pkg" && apt-get source -qq --download-only "$pkg" >&2 &&
      dpkg-source -x --skip-patches ./*.dsc >&2 2>/dev/null || dpkg-source -x ./*.dsc >&2)
    dir=$(find "$deps/src/$pkg" -mindepth 1 -maxdepth 1 -type d | head -1)
  fi
  echo "$dir"
}

# Configures, builds and installs one CMake project into the prefix, unless done before.
build() {
  local name=$1 src=$2
  shift 2
  [ -f "$prefix/.done-$name" ] && return 0
  echo "building $name for the browser" >&2
  rm -rf "$deps/build/$name"
  emcmake cmake -S "$src" -B "$deps/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build-$name.log" 2>&1 ||
    { tail -30 "$deps/build-$name.log" >&2; exit 1; }
  cmake --build "$deps/build/$name" -j "$jobs" >>"$deps/build-$name.log" 2>&1 &&
    cmake --install "$deps/build/$name" >>"$deps/build-$name.log" 2>&1 ||
    { tail -30 "$deps/build-$name.log" >&2; exit 1; }
  touch "$prefix/.done-$name"
}

build sdl2 "$(fetch libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
  -DSDL_THREADS=OFF
# FreeType alone: the game's fonts are plain TrueType, so no zlib, PNG, bzip2, Brotli or HarfBuzz.
build freetype "$(fetch freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2_ttf "$(fetch libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_INSTALL=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"
# The art is SVG, read by SDL_image's own loader; PNG is written (screenshots) through its miniz.
build sdl2_image "$(fetch libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_PNG=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_INSTALL=ON \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"
# The key sounds ship as Ogg Vorbis, decoded by the game's own reader.
# CMake's type-size check cannot read a WebAssembly binary: wasm32's sizes are given.
sizes=()
for t in INT16:2 UINT16:2 INT32:4 UINT32:4 INT64:8 SHORT:2 INT:4 LONG:4 LONG_LONG:8; do
  sizes+=("-DHAVE_${t%%:*}_SIZE=TRUE" "-D${t%%:*}_SIZE=${t##*:}")
done
build ogg "$(fetch libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${sizes[@]}"
build vorbis "$(fetch libvorbis)" -DOGG_ROOT="$prefix" -DBUILD_TESTING=OFF
# The game's own parsers, from source: pugixml built, nlohmann-json's headers installed.
build pugixml "$(fetch pugixml)" -DPUGIXML_BUILD_TESTS=OFF
build nlohmann_json "$(fetch nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
echo "$prefix"
