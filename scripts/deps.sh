#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only when some are missing,
# so a second run costs nothing. With --fuzz it also installs the compiler and runtime the
# fuzz targets need (scripts/fuzz.sh); with --web the browser build's compiler, the browser its
# tests drive, and Debian's source packages of every library, built once to WebAssembly into
# build-web-deps/ (scripts/web-libraries.sh). The ordinary build never uses either.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake g++ pkg-config python3 libvorbis-dev
  libbullet-dev librecast-dev libsqlite3-dev nlohmann-json3-dev
  libspdlog-dev libfmt-dev libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core
  libtweeny-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  libgl-dev libgles-dev libegl-dev libgl1-mesa-dri xvfb xauth
  libepoxy-dev libtinygltf-dev libstb-dev clang-format
)
mode=${1:-}
if [[ $mode == --fuzz ]]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi
if [[ $mode == --web ]]; then
  packages+=(emscripten tcl chromium dpkg-dev)
  # A machine whose Node.js came from elsewhere already has npm; Debian's npm would clash with it.
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
apt_get=("${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)

# `apt-get source` needs a deb-src entry for the same archive as the machine's own packages.
source_list=/etc/apt/sources.list.d/clasprig-deb-src.sources
needs_update=0
if [[ $mode == --web ]] && [ ! -f "$source_list" ]; then
  echo "Adding Debian's source packages to apt ($source_list)" >&2
  printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm' \
    'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
    "${sudo_cmd[@]}" tee "$source_list" >/dev/null
  needs_update=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]} > 0 || needs_update)); then
  "${apt_get[@]}" update -qq
fi
if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}" >&2
  "${apt_get[@]}" install -y -qq "${missing[@]}" >&2
fi

if [[ $mode == --web ]]; then
  scripts/web-libraries.sh
fi
