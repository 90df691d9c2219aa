#pragma once
#include "engine/host/common/script.h"

namespace tagalong_app {

// `signal TEXT` sends a string signal to the game's state machine;
// `dump KEY…` prints "data: KEY = VALUE" for each key of the game's store;
// `tap-cell X Y` presses and releases on the grid cell (X, Y) of the level on screen;
// `cell X Y` prints "cell: X Y at PX PY", where tap-cell would press (pointer pixels).
void RegisterGameVerbs(engine::ScriptVerbs& verbs);

}  // namespace tagalong_app
