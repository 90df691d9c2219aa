#pragma once
#include <ostream>
#include <string>

#include "engine/host/common/program_hooks.h"
#include "engine/host/common/options.h"

namespace engine {

// The desktop window: SDL2 with an OpenGL 3.3 core context on the real clock.
// With --screenshot each frame is exactly 1/fps long and the last of --frames
// is written as PNG. Returns the exit status: 1 when there is no display or no
// usable GL, 2 for bad options.
int RunDesktop(const RunOptions& options, const ProgramHooks& setup, const std::string& defaultContent,
               std::ostream& out, std::ostream& err);

}  // namespace engine
