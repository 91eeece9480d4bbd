#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs; does nothing when they are all there.
set -euo pipefail
packages=(
  cmake g++ make pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libpugixml-dev libzip-dev  # libzip: compressed MusicXML (.mxl)
  libfluidsynth-dev fluid-soundfont-gm libvorbis-dev  # the music cache: Ogg Vorbis
  libaubio-dev  # the microphone: pitch and onset detection
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev librtmidi-dev libfontconfig-dev
  fonts-noto-core fonts-noto-color-emoji
  appstream  # the package test validates the metainfo
  clang libclang-rt-14-dev llvm  # the fuzz targets: libFuzzer and a symbolizer for its reports
  chromium  # the browser test (tests/web), driven by playwright-core from npm
)
# npm comes with Node.js from elsewhere too; Debian's is taken only where there is none.
command -v npm >/dev/null || packages+=(nodejs npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}" >&2
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
