#!/usr/bin/env bash
# The Debian package, as a user gets it: CPack makes the .deb of this build, dpkg unpacks it into
# a scratch root, and the program there, started outside the source tree with no hint of it,
# finds its data under its own share/pauta and plays level 1 to its end headless.
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "$1"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; fail "cpack failed"; }
debs=("$tmp"/pkg/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}
depends=$(dpkg-deb --field "$deb" Depends)
for p in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libfluidsynth3 fluid-soundfont-gm \
         fonts-noto-core libpugixml1v5 librtmidi6; do
  grep -qE "(^|, )$p( |,|$)" <<<"$depends" || fail "Depends lacks $p: $depends"
done

root=$tmp/root
dpkg -x "$deb" "$root"
# Every library the program links comes with a package it depends on: dpkg names the package
# that put the file the loader takes on this machine.
loaded=$(ldd "$root/usr/bin/pauta")
for lib in $(readelf -d "$root/usr/bin/pauta" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'); do
  case $lib in libasan.so* | libubsan.so*) continue ;; esac  # the sanitised test build's own
  path=$(awk -v l="$lib" '$1 == l && $2 == "=>" { print $3 }' <<<"$loaded")
  owner=
  # dpkg knows a file by the path its package gave it: /usr/lib where the loader says /lib.
  for p in "$path" "/usr$path" "$(realpath "$path")"; do
    [ -n "$owner" ] || owner=$(dpkg -S "$p" 2>/dev/null | head -1 | cut -d: -f1 || true)
  done
  [ -n "$owner" ] || fail "no package on this machine holds $lib ($path)"
  tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -qxF "$owner" ||
    fail "Depends lacks $owner (for $lib): $depends"
done
id=example.pauta.Pauta
for f in usr/bin/pauta usr/share/pauta/levels/nivel_1.musicxml usr/share/pauta/i18n/pt_BR.po \
         usr/share/pauta/settings.json usr/share/applications/$id.desktop \
         usr/share/metainfo/$id.metainfo.xml usr/share/icons/hicolor/scalable/apps/$id.svg; do
  [ -f "$root/$f" ] || fail "the package lacks /$f"
done
for size in 16 32 48 64 128 256; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$png" ] || fail "the package lacks the ${size} px icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  dims=$(od -An -tu4 --endian=big -j16 -N8 "$png" | tr -s ' ')
  [ "$dims" = " $size $size" ] || fail "the ${size} px icon measures$dims"
done
grep -qx 'Categories=Education;Game;Music;' "$root/usr/share/applications/$id.desktop" ||
  fail "the .desktop file lacks its categories"
grep -q '^Name\[pt_BR\]=\|^GenericName\[pt_BR\]=' "$root/usr/share/applications/$id.desktop" ||
  fail "the .desktop file has no Portuguese name"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" >"$tmp/as.log" 2>&1 ||
  { cat "$tmp/as.log"; fail "appstreamcli refuses the metainfo"; }

# Away from the source tree, with nothing pointing at it.
mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"
status=0
env -u PAUTA_DATA_DIR -u PAUTA_SOURCE_DIR XDG_DATA_HOME="$tmp/home" XDG_CACHE_HOME="$tmp/cache" \
  "$root/usr/bin/pauta" --headless --script "$root/usr/share/pauta/scripts/nivel_1.pauta" \
  >"$tmp/out" 2>"$tmp/err" || status=$?
[ "$status" -eq 0 ] || { cat "$tmp/err"; fail "the installed program exited with $status"; }
[ "$(wc -l <"$tmp/out")" -eq 2 ] || { cat "$tmp/out" "$tmp/err"; fail "expected 2 dumps"; }
head -1 "$tmp/out" | grep -q '"level_complete"' || { cat "$tmp/out"; fail "level 1 did not end"; }
tail -1 "$tmp/out" | grep -q '"visible":true' || fail "no completion panel"
grep -q '"level1":3' "$tmp/out" || fail "a perfect run of level 1 stored no three stars"
[ -f "$tmp/home/pauta/newstars6.save" ] || fail "no save file in the user's data folder"

# It read that data and nothing else: without it the program does not start, and says why.
mv "$root/usr/share/pauta" "$tmp/moved"
status=0
env -u PAUTA_DATA_DIR "$root/usr/bin/pauta" --headless --script "$tmp/moved/scripts/nivel_1.pauta" \
  >"$tmp/out" 2>"$tmp/err" || status=$?
[ "$status" -eq 1 ] || fail "without its data the program exited with $status, not 1"
grep -q "no data folder" "$tmp/err" || { cat "$tmp/err"; fail "no word of the missing data"; }
