#pragma once
#include "app/launch.h"
#include "engine/core/component_registry.h"
#include "engine/host/common/program_hooks.h"

namespace tagalong_app {

// Everything the game adds to an engine run: its component types, start-up hooks, script
// verbs and checks of the command line; `launch` says what the run was started to do.
engine::ProgramHooks MakeGameSetup(const Launch& launch = {});

// Every component type the game's scene files may name, and the links through which
// the toolkit's components reach the game.
void RegisterAllComponents(engine::Engine& engine);

}  // namespace tagalong_app
