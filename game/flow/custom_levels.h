#pragma once
// The levels a player has made, in the stored-settings entry "custom_levels": a JSON
// list of level records in the level files' shape, each with its "name" first and then
// its "id", its own, so that two levels of one name stay two. Every save is merged by id
// into the list as storage holds it (another window may have saved or deleted levels
// meanwhile) and written atomically. A text that cannot be read is kept aside with an
// error line and the list starts empty; an entry that cannot be read is kept aside by
// itself and the others stay: nothing made is ever overwritten by a failed read.
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/level_data.h"

namespace engine {
class Engine;
}

namespace Tagalong {

// One entry of the list: a level with the name and the id it is kept under.
struct SavedLevel {
    LevelData level;

    template <class S, class V>
    static void Fields(S& s, V&& field) {
        field("name", s.level.name);
        field("id", s.level.id);
        LevelData::Fields(s.level, field);
    }
    static void Check(const SavedLevel& s) { LevelData::Check(s.level); }
    static bool Omits(const SavedLevel& s, std::string_view field) { return LevelData::Omits(s.level, field); }
};

class CustomLevels {
public:
    static constexpr const char* kKey = "custom_levels";

    // The saved levels, in the order they were first saved, each with its id (an entry
    // saved before levels had ids gets one from its place in the list).
    static std::vector<LevelData> Load(engine::Engine& engine);
    // Keeps `level` under its id, in the place of the one with that id or after the others;
    // a level without one gets a new id, written into `level`. False when the settings could
    // not be written (they report it).
    static bool Put(engine::Engine& engine, LevelData& level);
    // Takes out the level with `id`, keeping every other as it was. False when there is
    // none (it was deleted meanwhile) or the settings could not be written (they report it).
    static bool Remove(engine::Engine& engine, const std::string& id);
    // "MY LEVEL 1", or the first such name not taken.
    static std::string FreeName(engine::Engine& engine);

    // Two windows' changes, by id: `stored` as storage holds the list now, `base` as this
    // window last read it, `mine` as this window has it. A level this window added or
    // changed is its version; one it deleted goes; everything else is as stored.
    static std::vector<LevelData> MergeById(const std::vector<LevelData>& stored, const std::vector<LevelData>& base,
                                            const std::vector<LevelData>& mine);
};

}  // namespace Tagalong
