#pragma once
#include <ostream>
#include <string>

#include "engine/host/common/program_hooks.h"
#include "engine/host/common/options.h"

namespace engine {

// The headless runner: a manual clock of 1/fps per frame, console entries on `out`
// as "log: TEXT", "warning: TEXT", "error: TEXT". Returns the exit status; bad
// options or scripts are reported on `err` with status 2 before the first frame.
int RunHeadless(const RunOptions& options, const ProgramHooks& setup, const std::string& defaultContent,
                std::ostream& out, std::ostream& err);

}  // namespace engine
