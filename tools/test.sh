#!/usr/bin/env bash
# Builds everything (tests and benchmarks) under AddressSanitizer and UndefinedBehaviorSanitizer,
# warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DPAUTA_SANITIZE=ON -DPAUTA_WERROR=ON >/dev/null
cmake --build build/test -j "$(nproc)"
cd build/test
ctest --output-on-failure -j "$(nproc)"
