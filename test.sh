#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test,
# then builds and runs the tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/check-format.sh
jobs="$(nproc)"
# Many tests wait on a display server, a child game or a slowed disk, so twice as many at once
# keep every core busy.
test_jobs="$((2 * jobs))"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCLASPRIG_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$test_jobs"

# The browser build, and its tests in headless Chromium against the page on 127.0.0.1.
CLASPRIG_WEB_JOBS="$jobs" scripts/test-web.sh

# The instrumented game is one shared library here: linked into every test executable it would
# take several gigabytes of disk. Line tables (-g1) are all a sanitizer's report needs.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCLASPRIG_WERROR=ON -DCLASPRIG_SANITIZE=ON \
  -DCLASPRIG_BUILD_BENCH=OFF -DBUILD_SHARED_LIBS=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 >/dev/null
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$test_jobs"
