#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build/fuzz and runs them side by side, each for PAUTA_FUZZ_SECONDS seconds (default 30). A
# target that finds a crash fails the run and says where the crashing input was written.
#   bash tools/fuzz.sh                                  # every target
#   PAUTA_FUZZ_SECONDS=3600 bash tools/fuzz.sh musicxml  # one target, for an hour
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh

seconds="${PAUTA_FUZZ_SECONDS:-30}"
all=(musicxml level store po script music_file piece)
if [ $# -gt 0 ]; then targets=("$@"); else targets=("${all[@]}"); fi

# The committed seeds of each target, and the files of its format that the project has anyway.
seeds_of() {
  case "$1" in
    musicxml | level)
      echo tests/fuzz/corpus/musicxml tests/content/fixtures tests/game/levels/fixtures
      ;;
    store) echo tests/fuzz/corpus/store ;;
    po) echo tests/fuzz/corpus/po data/i18n ;;
    script) echo tests/fuzz/corpus/script data/scripts tests/e2e/scripts ;;
    music_file) echo tests/fuzz/corpus/music_file ;;
    piece) echo tests/content/fixtures/pieces ;;
    *) return 1 ;;
  esac
}
options_of() {
  case "$1" in
    musicxml) echo -dict=tests/fuzz/musicxml.dict -max_len=16384 ;;
    level) echo -dict=tests/fuzz/musicxml.dict -max_len=8192 ;;
    store) echo -max_len=4096 ;;
    music_file) echo -max_len=16384 ;;
    piece) echo -dict=tests/fuzz/musicxml.dict -max_len=32768 ;;
  esac
}

build=()
for t in "${targets[@]}"; do
  if ! seeds_of "$t" >/dev/null; then
    echo "no fuzz target '$t'; the targets are: ${all[*]}" >&2
    exit 2
  fi
  build+=("fuzz_$t")
done
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DPAUTA_FUZZ=ON -DPAUTA_TESTS=OFF >/dev/null
cmake --build build/fuzz -j "$(nproc)" --target "${build[@]}"

# Each target keeps what it learns in build/fuzz/runs/NAME/corpus (the committed seeds are only
# read), and writes an input that fails into build/fuzz/runs/NAME/findings/.
declare -A pids
for t in "${targets[@]}"; do
  run="build/fuzz/runs/$t"
  mkdir -p "$run/corpus" "$run/findings"
  # shellcheck disable=SC2046  # the seed directories and options are words
  build/fuzz/tests/fuzz/"fuzz_$t" "$run/corpus" $(seeds_of "$t") $(options_of "$t") \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$run/findings/" >"$run/log" 2>&1 &
  pids[$t]=$!
done

status=0
for t in "${targets[@]}"; do
  run="build/fuzz/runs/$t"
  if wait "${pids[$t]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$run/log")
    echo "fuzz_$t: ${runs:-?} inputs in ${seconds} s, nothing found"
  else
    status=1
    input=$(sed -n 's/.*Test unit written to //p' "$run/log" | tail -n 1)
    tail -n 40 "$run/log" >&2
    if [ -n "$input" ]; then
      echo "fuzz_$t FAILED: the input is in $input; run it again with" \
        "build/fuzz/tests/fuzz/fuzz_$t $input (whole log: $run/log)" >&2
    else
      echo "fuzz_$t FAILED without writing an input; see $run/log" >&2
    fi
  fi
done
exit "$status"
