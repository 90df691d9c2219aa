#pragma once
// What the editor keeps while its scene comes and goes (a trial plays in the game's scene):
// the level with its undo steps, the tool in hand, and the file that saves go to.
#include <optional>
#include <string>

#include "game/editor/level_edit.h"

namespace engine {
class Engine;
}

namespace Tagalong {

class EditorSession {
public:
    explicit EditorSession(engine::Engine& engine) : engine_(engine) {}
    static EditorSession& Get(engine::Engine& engine);

    // Saves go back to `path`, whose level the board shows (a new one while there is no
    // such file). A file that cannot be read is never written over: saves are refused.
    void OpenFile(const std::string& path);
    const std::string& file() const { return file_; }
    // Why saves to the file are refused, or empty.
    const std::string& fileProblem() const { return fileProblem_; }

    // A level of the player's saved ones on the board, its saves going back to it by name;
    // undo starts from it.
    void OpenSaved(LevelData level);

    // Made on first use with a blank level.
    LevelEdit& edit();
    Tool tool = Tool::Wall;

private:
    engine::Engine& engine_;
    std::optional<LevelEdit> edit_;
    std::string file_, fileProblem_;
};

}  // namespace Tagalong
