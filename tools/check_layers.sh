#!/usr/bin/env bash
# The layers' rules that the compiler cannot see: which layers each one's code includes, and that
# only the platform and the app open files or name system paths. Prints each breach; exits 1 if
# there is one.
set -euo pipefail
cd "$(dirname "$0")/../src"
status=0
breach() { echo "$1"; status=1; }

# layer: the layers its code may include (its own first).
declare -A allowed=(
  [engine]="engine"
  [content]="content"
  [audio]="audio engine"
  [game]="game engine content"
  [platform/posix]="platform/posix engine"
  [platform/headless]="platform/headless engine"
  [platform/sdl]="platform/sdl engine audio"
)
for layer in "${!allowed[@]}"; do
  while IFS=: read -r file line text; do
    included=${text#*\"}
    included=${included%%\"*}
    ok=0
    for a in ${allowed[$layer]}; do
      [[ $included == "$a"/* ]] && ok=1
    done
    [ $ok -eq 1 ] || breach "$file:$line: $layer includes $included"
  done < <(grep -rnE '^#include "' "$layer" --include='*.h' --include='*.cpp' || true)
done

# Files are opened and system paths named by the platform and the app alone. Lines that are only
# a text (a message a player reads) do not count.
for layer in engine content audio game; do
  while IFS= read -r hit; do
    breach "$hit: opens a file"
  done < <(grep -rnE '<fstream>|<filesystem>|std::(i|o)?fstream|fopen\(|(^|[^A-Za-z0-9_])::open\(|opendir\(' \
             "$layer" || true)
  while IFS= read -r hit; do
    breach "$hit: names a system path"
  done < <(grep -rnE '/usr/share|~/\.cache|XDG_' "$layer" | grep -vE '^[^:]+:[0-9]+:\s*"' || true)
done
exit $status
