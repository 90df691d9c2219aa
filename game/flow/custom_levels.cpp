/*
 * Every operation reads the whole stored list afresh, and the ones that change it write the whole
 * list back, so no copy is held between calls.
 */
#include "game/flow/custom_levels.h"

#include <algorithm>

#include "toolkit/core/stored_record.h"

namespace Tagalong {

namespace {

std::vector<SavedLevel> Read(engine::Engine& engine) {
    std::vector<SavedLevel> saved;
    KestrelTools::Core::LoadStoredRecord(engine, CustomLevels::kKey, "[]", saved, "Saved levels", "starting with none");
    return saved;
}

}  // namespace

std::vector<LevelData> CustomLevels::Load(engine::Engine& engine) {
    std::vector<LevelData> levels;
    for (SavedLevel& s : Read(engine)) levels.push_back(std::move(s.level));
    return levels;
}

bool CustomLevels::Put(engine::Engine& engine, const LevelData& level) {
    std::vector<SavedLevel> saved = Read(engine);
    // Names match exactly, case included, so "Maze" and "maze" are two entries.
    auto same =
        std::find_if(saved.begin(), saved.end(), [&](const SavedLevel& s) { return s.level.name == level.name; });
    if (same != saved.end())
        same->level = level;
    else
        saved.push_back({level});
    return KestrelTools::Core::SaveStoredRecord(engine, kKey, saved);
}

bool CustomLevels::Remove(engine::Engine& engine, size_t index, const std::string& name) {
    std::vector<SavedLevel> saved = Read(engine);
    // The range test must come first, as it guards saved[index]; a refusal returns before the save
    // and leaves the stored text alone.
    if (index >= saved.size() || saved[index].level.name != name) return false;
    saved.erase(saved.begin() + static_cast<std::ptrdiff_t>(index));
    return KestrelTools::Core::SaveStoredRecord(engine, kKey, saved);
}

std::string CustomLevels::FreeName(engine::Engine& engine) {
    const std::vector<SavedLevel> saved = Read(engine);
    // Fills gaps: with numbers 1 and 3 taken it gives "MY LEVEL 2". Nothing is reserved, so two
    // calls without a Put between them give the same name.
    for (int n = 1;; ++n) {
        std::string name = "MY LEVEL " + std::to_string(n);
        if (std::none_of(saved.begin(), saved.end(), [&](const SavedLevel& s) { return s.level.name == name; }))
            return name;
    }
}

}  // namespace Tagalong
