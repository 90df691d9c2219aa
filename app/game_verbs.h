#pragma once
#include "engine/host/common/script.h"

namespace tagalong_app {

// `signal TEXT` sends a string signal to the game's state machine;
// `dump KEY…` prints "data: KEY = VALUE" for each key of the game's store.
void RegisterGameVerbs(engine::ScriptVerbs& verbs);

}  // namespace tagalong_app
