#!/usr/bin/env bash
# Builds the browser build into build-web/ (the page is build-web/bin/), after the set-up of
# `scripts/deps.sh --web`. CLASPRIG_WEB_JOBS sets the compile jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/web-env.sh
jobs=${CLASPRIG_WEB_JOBS:-$(nproc)}
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DCLASPRIG_BUILD_TESTS=OFF \
  -DCLASPRIG_BUILD_BENCH=OFF -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch" \
  ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} >/dev/null
cmake --build build-web --target clasprig -j "$jobs"
