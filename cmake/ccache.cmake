# Compiles go through ccache where the machine has it, into the cache the machine keeps
# (ccache's own setting, or CCACHE_DIR); without it the build is the same, only colder.
# Paths under the source tree are hashed relative to it and the working folder is left
# out, so a clone in another folder, or another preset's folder, hits the same entries.
option(TAGALONG_CCACHE "Compile through ccache when it is installed" ON)
if(TAGALONG_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(TAGALONG_CCACHE_PROGRAM ccache)
  if(TAGALONG_CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${TAGALONG_CCACHE_PROGRAM})
  endif()
endif()
