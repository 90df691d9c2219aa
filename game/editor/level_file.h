#pragma once
// Level files on disk for the editor's --edit: read whole or not at all, written in the
// shape of the shipped ones (one wall or bot a line) and atomically, so a save that fails
// leaves the file as it was.
#include <optional>
#include <string>

#include "game/flow/level_data.h"

namespace Tagalong {

struct LevelFileRead {
    bool exists = false;
    std::optional<LevelData> level;  // when it exists and is a level the editor can open
    std::string why;                 // when it exists and is not: "levels/x.json: bots[1].x: …"
};

// A level file the editor may open: one that does not exist yet (its level will be new),
// or a level record as the game's reader takes it.
LevelFileRead ReadLevelFile(const std::string& path);
// The file's text: its fields in order, lists of cells one a line.
std::string LevelFileText(const LevelData& level);
// False, with the reason, when the file could not be replaced.
bool WriteLevelFile(const std::string& path, const LevelData& level, std::string& error);

}  // namespace Tagalong
