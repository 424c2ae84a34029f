#!/usr/bin/env bash
# Installs what is missing, builds the game in release and runs it with the given arguments.
# Without a display the game runs headless; with no arguments either, the autopilot plays
# chapter 1 headless on a store in memory, so a newcomer sees the game played and no saved
# game is touched.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target clasprig -j "$(nproc)" >&2
args=("$@")
if [ ${#args[@]} -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: the autopilot plays chapter 1 headless on a store in memory" >&2
  exec build/bin/clasprig --headless --prefs :memory: --autoplay 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  case " ${args[*]-} " in *" --headless "*) ;; *) args=(--headless "${args[@]}") ;; esac
fi
exec build/bin/clasprig "${args[@]}"
