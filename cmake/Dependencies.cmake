# Every outside library comes from Debian's packages; see scripts/deps.sh.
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

# Drawing: GL and GLES entry points through libepoxy, matrices with glm, glTF models with
# tinygltf (a shared library: no TINYGLTF_IMPLEMENTATION), PNG in and out with stb (libstb.so
# holds the implementations, so no STB_*_IMPLEMENTATION is defined anywhere).
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
find_package(glm REQUIRED)
find_package(TinyGLTF REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
