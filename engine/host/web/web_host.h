#pragma once
#include <string>

#include "engine/host/common/program_hooks.h"

namespace engine {

// The page's game: the canvas filling the page at the device pixel ratio, touch,
// mouse and keys, WebGL2, Web Audio and localStorage, framed by the browser's
// animation frames on the real clock. Returns at once; the game runs on in the
// browser's event loop. Returns 1 (the page saying why) when it cannot run.
int RunWeb(const ProgramHooks& setup, const std::string& content);
// The page's address after its '#', as the game was opened ("editor", "level=…").
std::string PageAddressFragment();

}  // namespace engine
