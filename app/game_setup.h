#pragma once
#include "engine/core/component_registry.h"
#include "engine/host/common/game_setup.h"

namespace tagalong_app {

// Everything the game adds to an engine run: its component types, start-up hooks and script verbs.
engine::GameSetup MakeGameSetup();

// Every component type the game's scene files may name, and the links through which
// the toolkit's components reach the game.
void RegisterAllComponents(engine::Engine& engine);

}  // namespace tagalong_app
