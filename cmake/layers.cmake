# One static library per folder of the layers, each seeing only what it links.
#
# A folder's library puts on the include path a root that holds a link to its own folder
# alone, so a folder's headers are reachable only through its library. A target sees its
# own folder, the folders it links and what those link PUBLIC. Every other folder of the
# tree is a root of stubs, one per header, that stop the compile with a line saying why:
# an include that runs up a layer, or across to a folder not linked, fails the build.

set(TAGALONG_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)
set(TAGALONG_INCLUDE_CHECK ${CMAKE_CURRENT_LIST_DIR}/check_includes.cmake)

# Every folder of the layers, also those this build leaves out (their stubs still speak).
set(TAGALONG_LAYER_FOLDERS
  engine/input engine/core engine/physics engine/render engine/ui engine/audio
  engine/host/common engine/host/gl engine/host/headless engine/host/sdl
  engine/host/web/events engine/host/web
  toolkit/core toolkit/ui game/flow game/level game/feel game/race game/screens game/editor app)

# engine/host/common -> tagalong_engine_host_common
function(tagalong_layer_name out folder)
  string(REPLACE "/" "_" name "tagalong_${folder}")
  set(${out} ${name} PARENT_SCOPE)
endfunction()

foreach(folder ${TAGALONG_LAYER_FOLDERS})
  tagalong_layer_name(name ${folder})
  set(open ${TAGALONG_LAYER_ROOT}/open/${name})
  get_filename_component(parent ${open}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${open}/${folder} SYMBOLIC)
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/${folder} ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  foreach(header ${headers})
    file(CONFIGURE OUTPUT ${TAGALONG_LAYER_ROOT}/closed/${name}/${folder}/${header} CONTENT
      "#error \"${folder}/${header}: this folder does not link ${folder} (CMakeLists.txt lists what each folder may use; docs/architecture-notes.md, the layers)\"\n")
  endforeach()
endforeach()

# The layer folders `target` sees through its direct dependencies: each one and,
# recursively, what it links PUBLIC.
function(tagalong_layer_visible out)
  set(seen)
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo dep)
    get_property(folder GLOBAL PROPERTY TAGALONG_FOLDER_OF_${dep})
    if(NOT folder OR folder IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${folder})
    get_property(public GLOBAL PROPERTY TAGALONG_PUBLIC_OF_${dep})
    list(APPEND todo ${public})
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Builds `target` as code of `folder` that uses `deps`: its own folder and the folders
# it sees are open, every other folder is stubs.
function(tagalong_layer_fence target folder)
  tagalong_layer_visible(visible ${ARGN})
  foreach(other ${TAGALONG_LAYER_FOLDERS})
    if(NOT other STREQUAL folder AND NOT other IN_LIST visible)
      tagalong_layer_name(name ${other})
      target_include_directories(${target} PRIVATE ${TAGALONG_LAYER_ROOT}/closed/${name})
    endif()
  endforeach()
endfunction()

# The stubs see only includes named from the tree's root: `target` waits until none of
# `files` includes past its folder from beside itself (cmake/check_includes.cmake).
function(tagalong_include_check target)
  set(list ${TAGALONG_LAYER_ROOT}/includes/${target}.txt)
  set(stamp ${TAGALONG_LAYER_ROOT}/includes/${target}.stamp)
  string(REPLACE ";" "\n" text "${ARGN}")
  file(CONFIGURE OUTPUT ${list} CONTENT "${text}\n" @ONLY)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLIST=${list} -DSTAMP=${stamp} -P ${TAGALONG_INCLUDE_CHECK}
    DEPENDS ${ARGN} ${list} ${TAGALONG_INCLUDE_CHECK}
    COMMENT "Checking the includes of ${target}" VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()

# tagalong_layer(FOLDER [PUBLIC deps…] [PRIVATE deps…] [EXCLUDE files…]): the folder's
# library from its own .cpp files (not its subfolders'). PUBLIC: what its headers
# include; PRIVATE: what only its sources do.
function(tagalong_layer folder)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE;EXCLUDE" ${ARGN})
  tagalong_layer_name(name ${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  foreach(file ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${folder}/${file})
  endforeach()
  tagalong_batches(sources ${name} ${sources})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${TAGALONG_LAYER_ROOT}/open/${name})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  tagalong_layer_fence(${name} ${folder} ${ARG_PUBLIC} ${ARG_PRIVATE})
  file(GLOB own CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  tagalong_include_check(${name} ${own})
  set_property(GLOBAL PROPERTY TAGALONG_FOLDER_OF_${name} ${folder})
  set_property(GLOBAL PROPERTY TAGALONG_PUBLIC_OF_${name} ${ARG_PUBLIC})
  set_property(GLOBAL PROPERTY TAGALONG_DEPS_OF_${name} ${ARG_PUBLIC} ${ARG_PRIVATE})
  set_property(GLOBAL APPEND PROPERTY TAGALONG_LAYER_TARGETS ${name})
endfunction()

# `target` (a program or a probe) built as code of `folder`, seeing what that folder's
# library sees plus `deps`.
function(tagalong_layer_code target folder)
  tagalong_layer_name(name ${folder})
  get_property(deps GLOBAL PROPERTY TAGALONG_DEPS_OF_${name})
  target_link_libraries(${target} PRIVATE ${name} ${deps} ${ARGN})
  tagalong_layer_fence(${target} ${folder} ${name} ${deps} ${ARGN})
endfunction()

# header_check: every header of the layers built here, each alone as code of its own
# folder, seeing what that folder's headers may include (its PUBLIC links): a header that
# reaches past them, or that leans on whoever includes it for an include of its own, fails.
# Not part of the default build: tools/test.sh builds it, as the layer probes build theirs.
function(tagalong_header_checks)
  add_custom_target(header_check)
  get_property(libs GLOBAL PROPERTY TAGALONG_LAYER_TARGETS)
  foreach(lib ${libs})
    get_property(folder GLOBAL PROPERTY TAGALONG_FOLDER_OF_${lib})
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    if(NOT headers)
      continue()
    endif()
    set(sources)
    foreach(header ${headers})
      string(MAKE_C_IDENTIFIER "${header}" id)
      set(source ${CMAKE_BINARY_DIR}/header_check/${id}.cpp)
      file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n" @ONLY)
      list(APPEND sources ${source})
    endforeach()
    add_library(${lib}_headers OBJECT EXCLUDE_FROM_ALL ${sources})
    tagalong_header_code(${lib}_headers ${folder})
    add_dependencies(header_check ${lib}_headers)
  endforeach()
endfunction()

# `target` built as headers of `folder` are: the folder and its PUBLIC links open, the rest
# stubs. Unoptimised, as a header alone makes next to no code; its objects are kept, so a
# second check and a compiler cache pass over the headers that did not change.
function(tagalong_header_code target folder)
  tagalong_layer_name(name ${folder})
  target_link_libraries(${target} PRIVATE ${name})
  tagalong_layer_fence(${target} ${folder} ${name})
  target_compile_options(${target} PRIVATE -O0)
endfunction()
