# The browser page: clasprig.js and clasprig.wasm, the content packed into clasprig.data, and
# the page's own files (index.html, page.js, the service worker, the manifest and its icons)
# beside them in the build's bin/ folder, which is the whole site.
set(page_dir ${CMAKE_CURRENT_SOURCE_DIR}/web)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/library-functions.json [=[["$autoResumeAudioContext", "$dynCall"]]=])
set(page_files index.html page.js service-worker.js manifest.webmanifest)
set_target_properties(clasprig PROPERTIES SUFFIX ".js")
# The page's script is called from the game with EM_ASM, whose arguments are named $0, $1, ...
target_compile_options(clasprig PRIVATE -Wno-dollar-in-identifier-extension)
target_link_options(clasprig PRIVATE
  # The store's file lives on IndexedDB; page.js mounts it.
  -lidbfs.js -sFORCE_FILESYSTEM=1
  "SHELL:-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,addRunDependency,removeRunDependency,UTF8ToString]"
  # SDL2's audio resumes the browser's audio context on the first tap through these (from a
  # file: the makefiles' link step would keep CMake's escaping of their dollar signs).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_BINARY_DIR}/library-functions.json
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sENVIRONMENT=web
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content")
# Any change to the content repacks it.
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
set_property(TARGET clasprig APPEND PROPERTY LINK_DEPENDS ${content_files})

set(copied)
foreach(file ${page_files})
  add_custom_command(OUTPUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${page_dir}/${file} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${file}
    DEPENDS ${page_dir}/${file})
  list(APPEND copied ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${file})
endforeach()
set(icons ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/icon-192.png ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/icon-512.png)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(OUTPUT ${icons}
  COMMAND Python3::Interpreter ${page_dir}/source/make_icons.py ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
  DEPENDS ${page_dir}/source/make_icons.py)
add_custom_target(clasprig_page ALL DEPENDS ${copied} ${icons})
add_dependencies(clasprig clasprig_page)
