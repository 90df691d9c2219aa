#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "engine/host/common/program_hooks.h"
#include "engine/host/common/options.h"
#include "engine/host/common/script.h"

namespace engine {

// What a run starts from once its command line has passed the checks.
struct Startup {
    std::string content;                // the content folder in use
    std::vector<ScriptCommand> script;  // empty without --script
};

// Every check of the command line made before the first frame, for the headless runner
// and the window alike: options the chosen host cannot use, the content folder, the
// scene, the save file and the script. `defaultContent` is the content without --content
// (empty: none was found, which fails the check). False, with the reason on `err`, means exit
// status 2; nothing has been read from or written to the save then.
bool CheckStartup(const RunOptions& options, const ProgramHooks& setup, const std::string& defaultContent,
                  Startup& startup, std::ostream& err);

// Why `path` cannot be the stored-settings file, or empty when it can: it must be a
// regular file (a link to one only when it reads as settings) or not exist yet in a
// folder that does.
std::string SaveFileProblem(const std::string& path);

}  // namespace engine
