# Probes of the layers: one-line sources built as code of a folder. Each includes one
# header; the build must refuse it where the layers forbid it, and take it where they allow.
set(probes)
set(probe_dir ${CMAKE_BINARY_DIR}/layer_probes)
function(tagalong_probe_target folder text expect what)
  list(LENGTH probes n)
  set(target tagalong_layer_probe_${n})
  set(source ${probe_dir}/${target}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "${text}\n" @ONLY)
  add_library(${target} OBJECT EXCLUDE_FROM_ALL ${source})
  set(probe_target ${target} PARENT_SCOPE)
  set(probe_source ${source} PARENT_SCOPE)
  set(probes ${probes} "${target}|${expect}|${what}" PARENT_SCOPE)
endfunction()
function(tagalong_probe folder header expect)
  tagalong_probe_target(${folder} "#include \"${header}\"" ${expect} "${folder} includes ${header}")
  tagalong_layer_code(${probe_target} ${folder})
  set(probes ${probes} PARENT_SCOPE)
endfunction()

tagalong_probe(engine/core toolkit/core/log.h refused)                       # engine -> toolkit
tagalong_probe(toolkit/ui game/flow/game.h refused)                          # toolkit -> game
tagalong_probe(game/flow engine/host/common/script.h refused)                # game -> a host
tagalong_probe(game/flow toolkit/ui/buttons.h refused)                       # the flow -> the screens' components
tagalong_probe(engine/render engine/ui/canvas.h refused)                     # a lower engine folder -> a higher one
tagalong_probe(engine/host/common engine/host/headless/headless_host.h refused)  # the shared host code -> a host
tagalong_probe(game/race game/level/level_builder.h refused)                 # across, to a folder not linked
tagalong_probe(game/level game/flow/game.h builds)                           # down, to what it links
tagalong_probe(game/level game/editor/level_edit.h refused)                  # the game's play -> its editor

# A relative include that climbs out of its folder is found beside the file, past the
# stubs: the include check refuses it.
file(RELATIVE_PATH climb ${probe_dir} ${CMAKE_SOURCE_DIR}/game/level/level_view.h)
tagalong_probe_target(engine/core "#include \"${climb}\"" relative "engine/core includes ${climb}")
tagalong_layer_code(${probe_target} engine/core)
tagalong_include_check(${probe_target} ${probe_source})

# An engine header that includes a game header: game code that includes it builds, as the
# game sees both; compiled alone as code of its own folder, as header_check compiles every
# header, it is refused.
file(CONFIGURE OUTPUT ${probe_dir}/headers/engine/core/reaches_game.h
  CONTENT "#pragma once\n#include \"game/level/level_view.h\"\n" @ONLY)
tagalong_probe_target(game/level "#include \"engine/core/reaches_game.h\"" builds
  "game/level includes an engine/core header that includes game/level/level_view.h")
tagalong_layer_code(${probe_target} game/level)
target_include_directories(${probe_target} PRIVATE ${probe_dir}/headers)
tagalong_probe_target(engine/core "#include \"engine/core/reaches_game.h\"" refused
  "the header check of an engine/core header that includes game/level/level_view.h")
tagalong_header_code(${probe_target} engine/core)
target_include_directories(${probe_target} PRIVATE ${probe_dir}/headers)

add_test(NAME Layers.UpwardIncludesFailTheBuild
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} "-DPROBES=${probes}"
          -P ${CMAKE_CURRENT_LIST_DIR}/build_probes.cmake)
