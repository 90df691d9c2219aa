#pragma once
#include <functional>
#include <string>

namespace engine {

class Engine;
class ScriptVerbs;

// What a program adds to a run on any host: component types, start-up hooks, script verbs.
struct GameSetup {
    std::string firstScene;  // used when --scene is not given
    std::function<void(Engine&)> install;
    std::function<void(ScriptVerbs&)> verbs;
    std::function<void(Engine&)> onFocusLost;  // windowed hosts: the window lost focus
};

}  // namespace engine
