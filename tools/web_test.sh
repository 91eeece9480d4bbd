#!/usr/bin/env bash
# The browser test (tests/web): Debian's chromium, headless, driven by playwright-core, against
# build/web (bash tools/web.sh --build-only). Compares level 1's score with the desktop program
# given as $1 (default build/test/app/pauta) and writes its screenshots to build/web-shots.
set -euo pipefail
cd "$(dirname "$0")/.."
desktop="${1:-build/test/app/pauta}"
(cd tests/web && npm ci --no-audit --no-fund --silent)
PAUTA_DESKTOP="$(realpath "$desktop")" PAUTA_SHOTS="${PAUTA_SHOTS:-$(pwd)/build/web-shots}" \
  node --test --test-concurrency=1 tests/web/browser_test.mjs
