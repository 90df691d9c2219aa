# cmake -DLIST=FILE -DSTAMP=FILE -P check_includes.cmake: no quoted include of the files
# listed in LIST (one a line) may leave its folder relative to the including file
# ("../../game/level/level_view.h", or "events/x.h" found beside it): the compiler finds
# those past the layers' fences, so each fails the build, named by file and line. Includes
# name their files from the tree's root ("engine/core/object.h").
cmake_policy(SET CMP0007 NEW)
file(STRINGS ${LIST} files)
set(faults)
foreach(file IN LISTS files)
  get_filename_component(dir ${file} DIRECTORY)
  file(STRINGS ${file} lines)
  set(n 0)
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\"")
      continue()
    endif()
    set(path ${CMAKE_MATCH_1})
    if(path MATCHES "(^|/)\\.\\.(/|$)" OR (path MATCHES "/" AND EXISTS "${dir}/${path}"))
      list(APPEND faults "${file}:${n}: #include \"${path}\" leaves its folder from beside the file: name \
it from the tree's root (engine/core/…), where the layers' fences see it (cmake/layers.cmake)")
    endif()
  endforeach()
endforeach()
# each fault one line, as a compiler writes its own, for editors that jump to them
foreach(fault IN LISTS faults)
  message(NOTICE "${fault}")
endforeach()
if(faults)
  list(LENGTH faults n)
  message(FATAL_ERROR "${n} include(s) leave their folder")
endif()
file(TOUCH ${STAMP})
