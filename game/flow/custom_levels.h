#pragma once
// The levels a player has made, in the stored-settings entry "custom_levels": a JSON
// list of level records in the level files' shape, each with its "name" first. Written
// as the progress is (atomically); a text that cannot be read is kept aside with an error
// line and the list starts empty, so nothing made is ever overwritten by a failed read.
#include <string>
#include <vector>

#include "game/flow/level_data.h"

namespace engine {
class Engine;
}

namespace Tagalong {

// One entry of the list: a level and the name it is kept under.
struct SavedLevel {
    LevelData level;

    template <class S, class V>
    static void Fields(S& s, V&& field) {
        field("name", s.level.name);
        LevelData::Fields(s.level, field);
    }
    static void Check(const SavedLevel& s) { LevelData::Check(s.level); }
};

class CustomLevels {
public:
    static constexpr const char* kKey = "custom_levels";

    // The saved levels, in the order they were first saved.
    static std::vector<LevelData> Load(engine::Engine& engine);
    // Keeps `level` under its name, in the place of the one of that name or after the others.
    // False when the settings could not be written (they report it).
    static bool Put(engine::Engine& engine, const LevelData& level);
    // Takes out the level at `index` when it is still the one called `name` (the list may
    // have changed since it was shown), keeping every other as it was. False when nothing
    // was taken out or the settings could not be written (they report it).
    static bool Remove(engine::Engine& engine, size_t index, const std::string& name);
    // "MY LEVEL 1", or the first such name not taken.
    static std::string FreeName(engine::Engine& engine);
};

}  // namespace Tagalong
