#pragma once
#include "engine/core/engine.h"
#include "toolkit/ui/game_links.h"

namespace tagalong_app {

// What the toolkit's scene components reach of the game: `engine`'s Game bus, store,
// state machine and saved level.
KestrelTools::GameLinks::Links GameUiLinks(engine::Engine& engine);

}  // namespace tagalong_app
