#pragma once
#include "toolkit/ui/game_links.h"

namespace tagalong_app {

// What the toolkit's scene components reach of the game: Game's bus, store,
// state machine and saved level.
KestrelTools::GameLinks::Links GameUiLinks();

}  // namespace tagalong_app
