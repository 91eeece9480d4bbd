#!/usr/bin/env bash
# Builds everything (tests and benchmarks) under AddressSanitizer and UndefinedBehaviorSanitizer,
# warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DPAUTA_SANITIZE=ON -DPAUTA_WERROR=ON >/dev/null
cmake --build build/test -j "$(nproc)"
(cd build/test && ctest --output-on-failure -j "$(nproc)")
# The browser build in a real browser, where it was built (tools/web.sh --build-only; .ci/run
# builds it when chromium is there) and chromium is installed.
if [ -f build/web/pauta.html ] && command -v chromium >/dev/null; then
  bash tools/web_test.sh build/test/app/pauta
else
  echo "browser test skipped: it needs build/web (bash tools/web.sh --build-only) and chromium"
fi
