#pragma once
#include <functional>
#include <string>

namespace engine {

class Engine;
class ScriptVerbs;
struct RunOptions;

// The hooks a program hands a host, the same on every host: its first scene, what it
// installs on each engine (component types, start-up hooks), its script verbs and checks.
struct ProgramHooks {
    std::string firstScene;  // used when --scene is not given
    std::function<void(Engine&)> install;
    std::function<void(ScriptVerbs&)> verbs;
    std::function<void(Engine&)> onFocusLost;  // windowed hosts: the window lost focus
    // What the game finds wrong with the command line before anything is read or made
    // (a level file that --edit cannot open), or empty.
    std::function<std::string(const RunOptions&)> checkOptions;
};

}  // namespace engine
