#!/usr/bin/env bash
# Builds every outside library of the game to static WebAssembly libraries from Debian's
# source packages, into build-web-deps/prefix (include/ and lib/). Each library keeps a stamp
# of its source version and of the recipe below, and is rebuilt only when either changes, so a
# second run costs a few seconds. Header-only libraries are copied from the machine's own -dev
# packages. Called by `scripts/deps.sh --web`, which installs emscripten, tcl and dpkg-dev first.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD/build-web-deps
prefix=$root/prefix
jobs=${CLASPRIG_WEB_JOBS:-3}
mkdir -p "$root/src" "$root/build" "$root/stamps" "$prefix/include" "$prefix/lib"

source "$(dirname "$0")/web-env.sh"

# Every configure-time check compiles a program and runs it under Node; without the emulator
# line emcmake runs it with a flag this Node refuses and every such check quietly fails.
cmake_web() {
  local source=$1 build=$2
  shift 2
  rm -rf "$build"
  emcmake cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$CLASPRIG_WEB_CFLAGS" -DCMAKE_CXX_FLAGS="$CLASPRIG_WEB_CFLAGS" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch" "$@" >"$build.log" 2>&1 ||
    { tail -30 "$build.log" >&2; return 1; }
}

build_and_install() {
  local build=$1
  shift
  cmake --build "$build" -j "$jobs" "$@" >>"$build.log" 2>&1 || { tail -30 "$build.log" >&2; return 1; }
  cmake --install "$build" >>"$build.log" 2>&1
}

# Unpacks the source package NAME into src/ once; prints its folder (named without the
# version's epoch colon, which make cannot take in a path).
fetch_source() {
  local name=$1 version folder
  version=$(source_version "$name")
  folder=$root/src/$name-${version//:/_}
  if [ ! -d "$folder" ]; then
    rm -rf "$root/src/$name-"[0-9]* "$root/src/tmp"
    mkdir -p "$root/src/tmp"
    (cd "$root/src/tmp" && apt-get source -qq "$name=$version" >/dev/null 2>&1) ||
      { echo "apt-get source $name=$version failed" >&2; return 1; }
    mv "$(find "$root/src/tmp" -mindepth 1 -maxdepth 1 -type d | head -1)" "$folder"
    rm -rf "$root/src/tmp"
  fi
  echo "$folder"
}

source_version() {
  apt-cache showsrc "$1" | awk '/^Version:/ { print $2; exit }'
}

build_sqlite3() {
  local src=$1 out=$root/build/sqlite3
  rm -rf "$out" && mkdir -p "$out"
  # The package carries no amalgamation: its own native build makes sqlite3.c (with tclsh).
  (cd "$out" && "$src/configure" --disable-tcl >"$out.log" 2>&1 && make sqlite3.c >>"$out.log" 2>&1) ||
    { tail -30 "$out.log" >&2; return 1; }
  # One thread in the page. Exclusive locking keeps the write-ahead log's index in memory,
  # since the page's file systems have no shared memory to map.
  emcc $CLASPRIG_WEB_CFLAGS -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1 \
    -c "$out/sqlite3.c" -o "$out/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$out/sqlite3ext.h" "$prefix/include/"
}

build_fmtlib() {
  cmake_web "$1" "$root/build/fmtlib" -DFMT_TEST=OFF -DFMT_DOC=OFF
  build_and_install "$root/build/fmtlib"
}

build_spdlog() {
  cmake_web "$1" "$root/build/spdlog" -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF \
    -DSPDLOG_BUILD_TESTS=OFF -DSPDLOG_BUILD_BENCH=OFF
  build_and_install "$root/build/spdlog"
}

build_bullet() {
  cmake_web "$1" "$root/build/bullet" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF \
    -DINSTALL_LIBS=ON
  cmake --build "$root/build/bullet" -j "$jobs" --target LinearMath BulletCollision BulletDynamics \
    >>"$root/build/bullet.log" 2>&1 || { tail -30 "$root/build/bullet.log" >&2; return 1; }
  find "$root/build/bullet" -name 'lib*.a' -exec cp {} "$prefix/lib/" \;
  # The headers where Debian's -dev package puts them, so the game's includes are the same.
  rm -rf "$prefix/include/bullet" && mkdir -p "$prefix/include/bullet"
  (cd "$1/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
}

build_recastnavigation() {
  cmake_web "$1" "$root/build/recast" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
    -DRECASTNAVIGATION_EXAMPLES=OFF
  cmake --build "$root/build/recast" -j "$jobs" --target Recast Detour DetourCrowd DetourTileCache DebugUtils \
    >>"$root/build/recast.log" 2>&1 || { tail -30 "$root/build/recast.log" >&2; return 1; }
  find "$root/build/recast" -name 'lib*.a' -exec cp {} "$prefix/lib/" \;
  mkdir -p "$prefix/include/recastnavigation"
  cp "$1"/*/Include/*.h "$prefix/include/recastnavigation/"
}

build_libsdl2() {
  cmake_web "$1" "$root/build/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  build_and_install "$root/build/sdl2"
}

build_freetype() {
  cmake_web "$1" "$root/build/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  build_and_install "$root/build/freetype"
}

build_libsdl2-ttf() {
  cmake_web "$1" "$root/build/sdl2-ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  build_and_install "$root/build/sdl2-ttf"
}

# The game decodes its own sounds, so the mixer needs no codec but WAVE.
build_libsdl2-mixer() {
  cmake_web "$1" "$root/build/sdl2-mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF
  build_and_install "$root/build/sdl2-mixer"
}

build_libogg() {
  cmake_web "$1" "$root/build/ogg" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
  build_and_install "$root/build/ogg"
}

# By the archive's path: a bare -logg would make emcc fetch a port of its own.
build_libvorbis() {
  cmake_web "$1" "$root/build/vorbis" -DOGG_INCLUDE_DIR="$prefix/include" \
    -DOGG_LIBRARY="$prefix/lib/libogg.a" -DBUILD_TESTING=OFF
  build_and_install "$root/build/vorbis"
}

# Natively tinygltf and stb are shared libraries holding their implementations; here one
# archive holds them, compiled from the -dev packages' headers.
build_header_libraries() {
  local include=$prefix/include out=$root/build/headers
  rm -rf "$include/nlohmann" "$include/tweeny" "$include/CLI" "$include/stb" "$out"
  cp -r /usr/include/nlohmann /usr/include/tweeny /usr/include/CLI /usr/include/stb "$include/"
  cp /usr/include/tiny_gltf.h "$include/"
  mkdir -p "$out"
  printf '%s\n' '#define TINYGLTF_IMPLEMENTATION' '#define STB_IMAGE_IMPLEMENTATION' \
    '#define STB_IMAGE_WRITE_IMPLEMENTATION' '#include <tiny_gltf.h>' >"$out/implementations.cpp"
  em++ $CLASPRIG_WEB_CFLAGS -std=c++17 -I"$include" -I"$include/stb" -c "$out/implementations.cpp" -o "$out/implementations.o"
  emar rcs "$prefix/lib/libtinygltf.a" "$out/implementations.o"
}

header_packages=(nlohmann-json3-dev libtweeny-dev libcli11-dev libtinygltf-dev libstb-dev)
header_version() {
  dpkg-query -W -f='${Version} ' "${header_packages[@]}"
}

# In dependency order: spdlog needs fmt, the SDL2 add-ons SDL2 (and freetype), vorbis ogg.
source_packages=(sqlite3 fmtlib spdlog bullet recastnavigation libsdl2 freetype libsdl2-ttf libogg libvorbis libsdl2-mixer)

# Source version, recipe and compiler flags: a change to any of them rebuilds that library.
stamp_of() {
  local recipe=$1 version=$2
  printf '%s %s %s %s\n' "$version" "$CLASPRIG_WEB_CFLAGS" "$(emcc --version | head -1)" \
    "$(declare -f "$recipe" cmake_web build_and_install | sha1sum | cut -c1-12)"
}

build_if_changed() {
  local name=$1 recipe=$2 version=$3
  shift 3
  local stamp
  stamp=$(stamp_of "$recipe" "$version")
  if [ "$(cat "$root/stamps/$name" 2>/dev/null)" == "$stamp" ]; then return 0; fi
  echo "web libraries: building $name $version" >&2
  local started=$SECONDS
  "$recipe" "$@"
  echo "$stamp" >"$root/stamps/$name"
  echo "web libraries: $name took $((SECONDS - started)) s" >&2
}

for name in "${source_packages[@]}"; do
  version=$(source_version "$name")
  [ -n "$version" ] || { echo "no source package $name: is the deb-src entry there (scripts/deps.sh --web)?" >&2; exit 1; }
  stamp=$(stamp_of "build_$name" "$version")
  if [ "$(cat "$root/stamps/$name" 2>/dev/null)" == "$stamp" ]; then continue; fi
  build_if_changed "$name" "build_$name" "$version" "$(fetch_source "$name")"
done
build_if_changed headers build_header_libraries "$(header_version)"
