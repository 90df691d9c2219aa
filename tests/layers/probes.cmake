# Probes of the layers: one-line sources built as code of a folder. Each includes one
# header; the build must refuse it where the layers forbid it, and take it where they allow.
set(probes)
function(tagalong_probe folder header expect)
  list(LENGTH probes n)
  set(target tagalong_layer_probe_${n})
  set(source ${CMAKE_BINARY_DIR}/layer_probes/${target}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
  add_library(${target} OBJECT EXCLUDE_FROM_ALL ${source})
  tagalong_layer_code(${target} ${folder})
  set(probes ${probes} "${target}|${expect}|${folder} includes ${header}" PARENT_SCOPE)
endfunction()

tagalong_probe(engine/core toolkit/core/log.h refused)                       # engine -> toolkit
tagalong_probe(toolkit/ui game/flow/game.h refused)                          # toolkit -> game
tagalong_probe(game/flow engine/host/common/script.h refused)                # game -> a host
tagalong_probe(engine/render engine/ui/canvas.h refused)                     # a lower engine folder -> a higher one
tagalong_probe(engine/host/common engine/host/headless/headless_host.h refused)  # the shared host code -> a host
tagalong_probe(game/race game/level/level_builder.h refused)                 # across, to a folder not linked
tagalong_probe(game/level game/flow/game.h builds)                           # down, to what it links
tagalong_probe(game/level game/editor/level_edit.h refused)                  # the game's play -> its editor

add_test(NAME Layers.UpwardIncludesFailTheBuild
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} "-DPROBES=${probes}"
          -P ${CMAKE_CURRENT_LIST_DIR}/build_probes.cmake)
