#!/usr/bin/env bash
# The browser build's tests: sets up and builds the page (scripts/deps.sh --web, the wasm
# libraries cached in build-web-deps/), installs the test's npm packages from their lock file,
# and runs tests/web in Debian's headless Chromium against the page served on 127.0.0.1. One
# test replays in the page a play the desktop build records, so that build is brought up to date
# too (./test.sh has built it already).
# CLASPRIG_WEB_JOBS sets the compile jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --web
scripts/build-web.sh
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target clasprig -j "${CLASPRIG_WEB_JOBS:-$(nproc)}" >/dev/null
cd tests/web
if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
# The missing-texture test once failed to see its magenta door in one run of about ten, with
# nothing else failing; until that is understood, a failed run is run once more, and only a second
# failure fails the stage. Both runs' output stays in the log.
if ! node --test --test-concurrency=2; then
  echo "test-web: the page tests failed; running them once more to tell a flaky test from a broken one" >&2
  node --test --test-concurrency=2
fi
