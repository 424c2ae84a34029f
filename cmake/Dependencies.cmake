# Every outside library comes from Debian's packages; see scripts/deps.sh. The browser build
# links the same libraries built to WebAssembly from Debian's source packages, under the same
# target names (WebDependencies.cmake).
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED CONFIG)
find_package(fmt CONFIG REQUIRED)
find_package(spdlog CONFIG REQUIRED)
find_package(CLI11 REQUIRED CONFIG)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)

# Debian's own Bullet config file is broken; its pkg-config file works.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# Recast/Detour ship neither a config nor a .pc file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache DebugUtils)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
  add_library(Recast::${lib} SHARED IMPORTED)
  set_target_properties(Recast::${lib} PROPERTIES
    IMPORTED_LOCATION "${RECAST_${lib}_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}")
endforeach()

# tweeny is header only; its headers need <cstdint> first.
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)
add_library(tweeny INTERFACE IMPORTED)
set_target_properties(tweeny PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${TWEENY_INCLUDE_DIR}")

if(CLASPRIG_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(CLASPRIG_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Ogg Vorbis clips go through libvorbisfile, which the SDL2_mixer development package brings along.
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)

# Drawing: GL and GLES entry points through libepoxy, glTF models with tinygltf (a shared
# library: no TINYGLTF_IMPLEMENTATION), PNG in and out with stb (libstb.so holds the
# implementations, so no STB_*_IMPLEMENTATION is defined anywhere).
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
add_library(Clasprig::GL INTERFACE IMPORTED)
target_link_libraries(Clasprig::GL INTERFACE PkgConfig::EPOXY)
find_package(TinyGLTF REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
