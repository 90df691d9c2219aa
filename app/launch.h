#pragma once
// What a run was started to do besides playing from the lobby: a level file to edit
// (--edit FILE), or, in the browser, the page's address asking for the editor
// ("#editor") or for a level someone shared ("#level=…").
#include <string>

namespace engine {
class Engine;
}

namespace tagalong_app {

struct Launch {
    std::string editFile;
    std::string addressFragment;  // the page's address after its '#'

    // The scene a run starts in unless --scene names one.
    std::string FirstScene() const;
    // Hooks the request into the engine's start: the file opened in the editor, the link's
    // level checked and, when it is sound, played; refused with a word to the player when not.
    void Install(engine::Engine& engine) const;
};

// Why `path` is not a level file the editor can open, or empty (a missing file is a new level).
std::string EditFileProblem(const std::string& path);

}  // namespace tagalong_app
