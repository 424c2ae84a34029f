# Writes one C++ file that gathers every registration line of a library's sources, so that
# no list of the library's types is kept by hand. Run at build time by
# clasprig_collect_registrations (cmake/Targets.cmake) whenever one of the sources changes.
#
# A registration line starts a line of a .cpp file with one of MACROS followed by the entry's
# name: `CLASPRIG_GAME_TYPE(Door)`. Each such macro defines `NAMESPACE::Entry_<name>()`
# returning an ENTRY; the written file declares them all and defines `FUNCTION()`, which
# returns every entry, ordered by name so the file does not change with the order of sources.
#
# -D arguments: SOURCES_FILE (one path a line), OUTPUT, HEADER, NAMESPACE, ENTRY, FUNCTION,
# MACROS (names separated by commas).

cmake_minimum_required(VERSION 3.25)

string(REPLACE "," "|" macro_pattern "${MACROS}")
file(STRINGS "${SOURCES_FILE}" sources)
set(names "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" lines REGEX "^(${macro_pattern})\\(")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^(${macro_pattern})\\(([A-Za-z0-9_]+).*$" "\\2" name "${line}")
    if(name IN_LIST names)
      message(FATAL_ERROR "${source}: ${name} is registered twice")
    endif()
    list(APPEND names "${name}")
  endforeach()
endforeach()
list(SORT names)

set(declarations "")
set(calls "")
foreach(name IN LISTS names)
  string(APPEND declarations "${ENTRY} Entry_${name}();\n")
  string(APPEND calls "        Entry_${name}(),\n")
endforeach()

set(text "// Written by cmake/CollectRegistrations.cmake from the registration lines of the sources.\n")
string(APPEND text "#include <vector>\n\n#include \"${HEADER}\"\n\nnamespace ${NAMESPACE} {\n\n")
string(APPEND text "${declarations}\nstd::vector<${ENTRY}> ${FUNCTION}() {\n    return {\n${calls}    };\n}\n\n")
string(APPEND text "}  // namespace ${NAMESPACE}\n")

# Rewritten only when it changes, so editing a source does not recompile it.
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
