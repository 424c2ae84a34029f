#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only when some are missing,
# so a second run costs nothing. With --fuzz it also installs the compiler and runtime the
# fuzz targets need (scripts/fuzz.sh); the ordinary build never uses them.
set -euo pipefail

packages=(
  cmake g++ pkg-config python3 libvorbis-dev
  libbullet-dev librecast-dev libsqlite3-dev nlohmann-json3-dev
  libspdlog-dev libfmt-dev libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core
  libtweeny-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  libgl-dev libgles-dev libegl-dev libgl1-mesa-dri xvfb xauth
  libepoxy-dev libglm-dev libtinygltf-dev libstb-dev clang-format
)
if [[ ${1:-} == --fuzz ]]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}" >&2
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >&2
