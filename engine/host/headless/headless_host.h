#pragma once
#include <functional>
#include <ostream>
#include <string>

#include "engine/host/headless/options.h"
#include "engine/host/headless/script.h"

namespace engine {

class Engine;

// What a program adds to a run: component types, start-up hooks, script verbs.
struct GameSetup {
    std::string firstScene;  // used when --scene is not given
    std::function<void(Engine&)> install;
    std::function<void(ScriptVerbs&)> verbs;
    std::function<void(Engine&)> onFocusLost;  // windowed hosts: the window lost focus
};

// Applies the options that every host shares (screen, seed, content, save) to an engine.
// Returns the stored-settings file in use.
std::string ConfigureEngine(Engine& engine, const RunOptions& options, const std::string& defaultContent);

// The headless runner: a manual clock of 1/fps per frame, console entries on `out`
// as "log: TEXT", "warning: TEXT", "error: TEXT". Returns the exit status; bad
// options or scripts are reported on `err` with status 2 before the first frame.
int RunHeadless(const RunOptions& options, const GameSetup& setup, const std::string& defaultContent, std::ostream& out,
                std::ostream& err);

}  // namespace engine
