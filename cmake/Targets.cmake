# Warning flags for our own targets; outside headers come in as system includes.
function(clasprig_target_options target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports false positives inside the standard library at -O2 (its bug 105329).
    target_compile_options(${target} PRIVATE -Wshadow=local -Wno-restrict)
    # GCC collects its heap each time it grows by 30 % past 128 MB; a batch of test files reaches
    # 700 MB, so collecting took a third of its compile. Collecting only past 1 GB costs that
    # memory once and saves the time.
    target_compile_options(${target} PRIVATE --param=ggc-min-expand=400 --param=ggc-min-heapsize=1048576)
  endif()
  if(CLASPRIG_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A library of the engine or the game: clasprig_library(NAME [HOT] SOURCES ... DEPS ...)
# Static unless BUILD_SHARED_LIBS is on, as in the sanitizer build, where one shared copy of the
# instrumented game keeps each test executable small.
#
# HOT marks the libraries every frame spends its time in (vector maths, physics, the scene
# walk, navigation, the autopilot). The sanitizer build compiles them at -O1: at -O0 each tiny vector accessor
# of theirs is a call with its own checks, and a chapter played under the sanitizers ran six
# times slower than with them at -O1. The checks stay; it costs those files a third more
# compile time.
function(clasprig_library name)
  cmake_parse_arguments(ARG "HOT" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    message(STATUS "${name}: no sources yet, skipped")
    return()
  endif()
  add_library(${name} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  clasprig_target_options(${name})
  if(ARG_HOT AND CLASPRIG_SANITIZE)
    target_compile_options(${name} PRIVATE $<$<CONFIG:Debug>:-O1>)
  endif()
endfunction()

# Where the tests find the shipped content, their fixtures and the built executables.
function(clasprig_test_locations target scope)
  target_compile_definitions(${target} ${scope}
    CLASPRIG_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
    CLASPRIG_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    CLASPRIG_BINARY_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
endfunction()

# How test code compiles, apart from the engine and game it drives, which keep the build's own
# flags. In a release build it is -O1: that compiles it a third faster than -O3. In the
# sanitizer build it keeps AddressSanitizer but not UndefinedBehaviorSanitizer: the engine and
# game are fully checked by both, a test that reaches into a destroyed object is still caught,
# and the undefined-behaviour checks on the test framework's templates took over a quarter of the
# tests' compile there.
function(clasprig_test_code_options target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-O1>)
  if(CLASPRIG_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
  endif()
endfunction()

# Helpers shared by several test executables, compiled once: clasprig_test_support(NAME SOURCES ... DEPS ...)
function(clasprig_test_support name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} GTest::gtest GTest::gmock)
  clasprig_test_locations(${name} PUBLIC)
  clasprig_target_options(${name})
  clasprig_test_code_options(${name})
endfunction()

# A GoogleTest executable registered with ctest: clasprig_test(NAME SOURCES ... DEPS ...)
function(clasprig_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  clasprig_test_locations(${name} PRIVATE)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  clasprig_target_options(${name})
  clasprig_test_code_options(${name})
  clasprig_register_tests(${name})
endfunction()

# In an ordinary build ctest runs every test case in a process of its own. An instrumented
# process takes about 0.15 s to start, which across a thousand cases was half the sanitizer
# run, so there each executable runs in four shards instead. Cases that share a process also
# catch faults that isolation hides, such as one run's state breaking the next at exit.
set(CLASPRIG_SANITIZER_SHARDS 4)
function(clasprig_register_tests name)
  set(environment "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  if(NOT CLASPRIG_SANITIZE)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${environment}")
    return()
  endif()
  # A game the test starts itself inherits this, so a windowed game's exit code is its own.
  list(APPEND environment "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan-third-party.supp")
  math(EXPR last "${CLASPRIG_SANITIZER_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}/shard${shard} COMMAND ${name})
    set_tests_properties(${name}/shard${shard} PROPERTIES ENVIRONMENT
      "${environment};GTEST_TOTAL_SHARDS=${CLASPRIG_SANITIZER_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()

# A Google Benchmark executable: clasprig_bench(NAME SOURCES ... DEPS ...)
function(clasprig_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE CLASPRIG_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
    CLASPRIG_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  clasprig_target_options(${name})
endfunction()

# The file gathering the registration lines of SOURCES (see cmake/CollectRegistrations.cmake),
# written at build time into the build folder; its path is returned in OUTPUT_VARIABLE.
# clasprig_collect_registrations(NAME OUTPUT_VARIABLE var SOURCES ... HEADER h NAMESPACE ns
#                                ENTRY type FUNCTION f MACROS m ...)
function(clasprig_collect_registrations name)
  cmake_parse_arguments(ARG "" "OUTPUT_VARIABLE;HEADER;NAMESPACE;ENTRY;FUNCTION" "SOURCES;MACROS" ${ARGN})
  set(sources_file ${CMAKE_CURRENT_BINARY_DIR}/${name}.sources)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  list(JOIN ARG_SOURCES "\n" source_lines)
  file(CONFIGURE OUTPUT ${sources_file} CONTENT "${source_lines}\n")
  list(JOIN ARG_MACROS "," macros)
  set(script ${PROJECT_SOURCE_DIR}/cmake/CollectRegistrations.cmake)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DSOURCES_FILE=${sources_file} -DOUTPUT=${output} -DHEADER=${ARG_HEADER}
      -DNAMESPACE=${ARG_NAMESPACE} -DENTRY=${ARG_ENTRY} -DFUNCTION=${ARG_FUNCTION} -DMACROS=${macros}
      -P ${script}
    DEPENDS ${ARG_SOURCES} ${sources_file} ${script}
    COMMENT "Collecting the registrations of ${name}"
    VERBATIM)
  # Compiled on its own: in a batch, each change of the list would recompile its neighbours.
  set_source_files_properties(${output} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  set(${ARG_OUTPUT_VARIABLE} ${output} PARENT_SCOPE)
endfunction()
