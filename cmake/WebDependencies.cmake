# The browser build's outside libraries: static WebAssembly archives that
# scripts/web-libraries.sh builds from Debian's source packages into build-web-deps/prefix,
# wrapped in imported targets under the names the desktop build gets from its packages, so
# every library and executable of the game links the same way in both.
set(CLASPRIG_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build-web-deps/prefix" CACHE PATH
  "Where scripts/web-libraries.sh installed the WebAssembly libraries")
if(NOT EXISTS "${CLASPRIG_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No WebAssembly libraries in ${CLASPRIG_WEB_PREFIX}: run scripts/deps.sh --web")
endif()

# Exceptions abort the page unless everything, libraries included, is compiled for them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# clasprig_web_library(TARGET [LIBS archive names ...] [INCLUDE sub-folder] [DEPS targets ...]
#                      [DEFINES ...])
function(clasprig_web_library target)
  cmake_parse_arguments(ARG "" "INCLUDE" "LIBS;DEPS;DEFINES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED)
  set(include "${CLASPRIG_WEB_PREFIX}/include")
  if(ARG_INCLUDE)
    set(include "${include}/${ARG_INCLUDE}")
  endif()
  # By the archive's path: a bare -lNAME would make emcc fetch a port of its own for some names.
  list(TRANSFORM ARG_LIBS REPLACE "(.+)" "${CLASPRIG_WEB_PREFIX}/lib/lib\\1.a")
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${include}"
    INTERFACE_LINK_LIBRARIES "${ARG_LIBS};${ARG_DEPS}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

clasprig_web_library(SQLite::SQLite3 LIBS sqlite3)
clasprig_web_library(nlohmann_json::nlohmann_json)
clasprig_web_library(fmt::fmt LIBS fmt)
clasprig_web_library(spdlog::spdlog LIBS spdlog DEPS fmt::fmt DEFINES SPDLOG_COMPILED_LIB SPDLOG_FMT_EXTERNAL)
clasprig_web_library(CLI11::CLI11)
clasprig_web_library(SDL2::SDL2 LIBS SDL2 INCLUDE SDL2)
clasprig_web_library(SDL2_mixer::SDL2_mixer LIBS SDL2_mixer DEPS SDL2::SDL2)
clasprig_web_library(SDL2_ttf::SDL2_ttf LIBS SDL2_ttf freetype DEPS SDL2::SDL2)
clasprig_web_library(PkgConfig::BULLET LIBS BulletDynamics BulletCollision LinearMath INCLUDE bullet)
foreach(lib Recast Detour DetourCrowd DetourTileCache DebugUtils)
  clasprig_web_library(Recast::${lib} LIBS ${lib} INCLUDE recastnavigation)
endforeach()
clasprig_web_library(PkgConfig::VORBISFILE LIBS vorbisfile vorbis ogg)
clasprig_web_library(tweeny)
# One archive holds tinygltf's and stb's implementations.
clasprig_web_library(TinyGLTF::TinyGLTF LIBS tinygltf)
clasprig_web_library(PkgConfig::STB LIBS tinygltf)

# No threads in the page by default: the code that would start one carries on without it.
clasprig_web_library(Threads::Threads)

# WebGL2 is GLES 3.0; its entry points come with the browser's own context.
clasprig_web_library(Clasprig::GL)
set_property(TARGET Clasprig::GL PROPERTY INTERFACE_LINK_OPTIONS
  "SHELL:-sMIN_WEBGL_VERSION=2" "SHELL:-sMAX_WEBGL_VERSION=2")
