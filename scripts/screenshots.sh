#!/usr/bin/env bash
# Makes the README's pictures with the driver's `screenshot`: the menu and the Sandbox at
# 1280x720, on a virtual display of their own (xvfb-run), from the built game.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
prefs="$(mktemp -d)"
trap 'rm -rf "$prefs"' EXIT
printf '%s\n' "frames 300" "screenshot $out/menu.png" "load 2" "frames 90" "screenshot $out/sandbox.png" quit |
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
    build/bin/clasprig --drive --prefs "$prefs/prefs.sqlite3" --seed 1 2>/dev/null
