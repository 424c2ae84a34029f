#!/usr/bin/env bash
# Installs what is missing, builds the game in release and runs it with the given arguments.
# Without a display the game runs headless.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target clasprig -j "$(nproc)" >&2
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  case " ${args[*]-} " in *" --headless "*) ;; *) args=(--headless "${args[@]}") ;; esac
fi
exec build/bin/clasprig "${args[@]}"
