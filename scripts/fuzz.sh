#!/usr/bin/env bash
# Builds one fuzz target with clang (in its own build folder) and runs it from its corpus:
#   scripts/fuzz.sh TARGET [SECONDS] [LIBFUZZER OPTIONS...]
# TARGET is a folder of tests/fuzz (driver_line, scene_file, prefab_file, record_text,
# localization_csv, build_list, ads_config, pref_store, gltf_model, picture_file, replay_file).
# New inputs the fuzzer finds go to build-fuzz/fuzz-work/TARGET/new and crashes to
# .../artifacts; the kept corpus is only read.
set -euo pipefail

target=${1:?usage: scripts/fuzz.sh TARGET [SECONDS] [LIBFUZZER OPTIONS...]}
seconds=${2:-60}
shift $(( $# < 2 ? $# : 2 ))
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CLASPRIG_FUZZ_BUILD_DIR:-$root/build-fuzz}
corpus=$root/tests/fuzz/$target
if [[ ! -d $corpus ]]; then
  echo "fuzz.sh: no target '$target' (tests/fuzz/$target does not exist)" >&2
  exit 2
fi

"$root/scripts/deps.sh" --fuzz

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
# Assertions stay on; line tables are enough for the stack of a crash.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only" \
  -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCLASPRIG_BUILD_FUZZERS=ON -DCLASPRIG_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j"${CLASPRIG_FUZZ_JOBS:-3}" --target "fuzz_$target"

work=$build/fuzz-work/$target
mkdir -p "$work/new" "$work/artifacts"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
exec "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
  -artifact_prefix="$work/artifacts/" "$@" "$work/new" "$corpus"
