#pragma once
#include "engine/host/headless/headless_host.h"

namespace tagalong_app {

// Everything the game adds to an engine run: its component types, start-up hooks and script verbs.
engine::GameSetup MakeGameSetup();

}  // namespace tagalong_app
