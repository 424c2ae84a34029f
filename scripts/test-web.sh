#!/usr/bin/env bash
# The browser build's tests: sets up and builds the page (scripts/deps.sh --web, the wasm
# libraries cached in build-web-deps/), installs the test's npm packages from their lock file,
# and runs tests/web in Debian's headless Chromium against the page served on 127.0.0.1.
# CLASPRIG_WEB_JOBS sets the compile jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --web
scripts/build-web.sh
cd tests/web
if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
node --test --test-concurrency=2
