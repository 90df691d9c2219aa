# The WebAssembly build (emcmake). The header-only libraries come through a folder of
# links to their include folders, so that no other system header leaks into the build.
set(TAGALONG_WEB_INCLUDE "" CACHE PATH "folder of links to glm, nlohmann and stb (tools/web-build.sh makes it)")
foreach(lib glm nlohmann stb)
  if(NOT EXISTS "${TAGALONG_WEB_INCLUDE}/${lib}")
    message(FATAL_ERROR "TAGALONG_WEB_INCLUDE has no ${lib}/: build the web game with tools/web-build.sh")
  endif()
endforeach()
include_directories(SYSTEM "${TAGALONG_WEB_INCLUDE}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(glm::glm INTERFACE IMPORTED)

# tests and benchmarks run natively; the browser tests drive this build from outside
set(TAGALONG_TESTS OFF CACHE BOOL "" FORCE)
set(TAGALONG_BENCH OFF CACHE BOOL "" FORCE)
set(TAGALONG_DESKTOP OFF CACHE BOOL "" FORCE)

# emscripten's link step runs node scripts that need Debian's node modules,
# also when the build is run without tools/web-build.sh
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# Exceptions carry loader errors to the loader's edge, as on every build: WebAssembly's
# own (every browser with WebGL 2 since 2022), as emscripten's JavaScript ones route each
# call that may throw through JavaScript and made the start a third slower.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The page's program: wasm, its loader and the content packed beside it. The content
# is a link input, so that changing any file under content/ packs it again.
function(tagalong_web_program target)
  file(GLOB_RECURSE content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" LINK_DEPENDS "${content}")
  target_compile_definitions(${target} PRIVATE TAGALONG_WEB_CONTENT="/content")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=[]
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content")
  # the page itself: copied beside the program; the service worker's template is
  # filled in by tools/web-build.sh once the build's files are all made
  file(GLOB page CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
  list(FILTER page EXCLUDE REGEX "\\.in$")
  foreach(file ${page})
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${name} DEPENDS ${file}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${CMAKE_BINARY_DIR}/${name})
    list(APPEND copied ${CMAKE_BINARY_DIR}/${name})
  endforeach()
  # the manifest's screenshots, for the browser's install sheet: the README's pictures
  foreach(shot play catch)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/screen-${shot}.png DEPENDS ${CMAKE_SOURCE_DIR}/docs/screens/${shot}.png
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/docs/screens/${shot}.png
              ${CMAKE_BINARY_DIR}/screen-${shot}.png)
    list(APPEND copied ${CMAKE_BINARY_DIR}/screen-${shot}.png)
  endforeach()
  add_custom_target(${target}_page ALL DEPENDS ${copied})
endfunction()
