/*
 * Holds the level being edited and the file it belongs to. Opening either kind of level replaces
 * the whole LevelEdit, while edit() creates a blank one if nothing was opened.
 */
#include "game/editor/editor_session.h"

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/path_kind.h"
#include "engine/core/stored_settings.h"
#include "engine/core/utf8_text.h"
#include "game/editor/level_file.h"

namespace Tagalong {

EditorSession& EditorSession::Get(engine::Engine& engine) { return engine.Service<EditorSession>(); }

void EditorSession::OpenFile(const std::string& path) {
    file_ = path;
    // saves of a run killed while it wrote the level leave their temporary files beside it
    std::string why;
    if (const std::optional<std::filesystem::path> end = engine::LinkEnd(path, why))
        engine::RemoveLeftovers(end->string());
    LevelFileRead read = ReadLevelFile(path);
    fileProblem_ = read.why;
    if (read.level) {
        edit_.emplace(std::move(*read.level));
        return;
    }
    // With no level read, the board starts blank and is named after the file: "levels/maze.json"
    // gives "maze".
    LevelData blank = LevelEdit::Blank();
    blank.name = engine::TextOf(std::filesystem::path(path).stem().string());
    edit_.emplace(std::move(blank));
    if (!fileProblem_.empty()) engine_.console.Error(fileProblem_ + "; the editor will not save over it");
}

void EditorSession::OpenSaved(LevelData level) {
    // Clearing both keeps an earlier file's path and refusal from applying to this level.
    file_.clear();
    fileProblem_.clear();
    edit_.emplace(std::move(level));
}

LevelEdit& EditorSession::edit() {
    if (!edit_) edit_.emplace(LevelEdit::Blank());
    return *edit_;
}

}  // namespace Tagalong
