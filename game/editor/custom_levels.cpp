/*
 * Keeps the player's levels as one stored list, with the level's name as its key. Every call reads
 * the whole list afresh, and Put writes it back whole, so nothing is cached between calls.
 */
#include "game/editor/custom_levels.h"

#include <algorithm>

#include "toolkit/core/stored_record.h"

namespace Tagalong {

namespace {

std::vector<SavedLevel> Read() {
    std::vector<SavedLevel> saved;
    KestrelTools::Core::LoadStoredRecord(CustomLevels::kKey, "[]", saved, "Saved levels", "starting with none");
    return saved;
}

}  // namespace

std::vector<LevelData> CustomLevels::Load() {
    std::vector<LevelData> levels;
    for (SavedLevel& s : Read()) levels.push_back(std::move(s.level));
    return levels;
}

bool CustomLevels::Put(const LevelData& level) {
    std::vector<SavedLevel> saved = Read();
    auto same =
        std::find_if(saved.begin(), saved.end(), [&](const SavedLevel& s) { return s.level.name == level.name; });
    // A level of the same name is replaced where it stands, which keeps the list's order; a new
    // name goes to the end.
    if (same != saved.end())
        same->level = level;
    else
        saved.push_back({level});
    return KestrelTools::Core::SaveStoredRecord(kKey, saved);
}

std::string CustomLevels::FreeName() {
    const std::vector<SavedLevel> saved = Read();
    // Takes the lowest free number: with MY LEVEL 1 and MY LEVEL 3 saved, the result is MY LEVEL
    // 2.
    for (int n = 1;; ++n) {
        std::string name = "MY LEVEL " + std::to_string(n);
        if (std::none_of(saved.begin(), saved.end(), [&](const SavedLevel& s) { return s.level.name == name; }))
            return name;
    }
}

}  // namespace Tagalong
