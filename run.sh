#!/usr/bin/env bash
# Installs what is missing, builds the game in release and runs it with the given arguments.
# Without a display the game runs headless; with no arguments either, the autopilot plays
# chapter 1 headless on a store in memory, so a newcomer sees the game played and no saved
# game is touched. With --web it sets up and builds the browser build instead and serves it on
# http://127.0.0.1:8080/ until stopped.
set -euo pipefail
cd "$(dirname "$0")"
if [[ ${1:-} == --web ]]; then
  scripts/deps.sh --web
  scripts/build-web.sh >&2
  echo "The game in a browser: http://127.0.0.1:8080/ (Ctrl+C stops the server)" >&2
  exec python3 -m http.server --bind 127.0.0.1 8080 --directory build-web/bin
fi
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
