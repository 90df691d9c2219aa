#pragma once
// What the level checker finds in one level: faults that make it unplayable (errors),
// doubts a designer should look at (warnings), and how an autoplayer fares on it.
#include <optional>
#include <string>
#include <vector>

#include "game/flow/level_data.h"

namespace Tagalong {

// The largest grid side a level may have: the one the level reader holds files to.
constexpr int kMaxLevelSide = LevelData::kMaxSide;
// Swipes after which the autoplayer gives a game up.
constexpr int kMaxAutoplaySwipes = 200;

struct LevelIssue {
    std::string where;  // the field at fault ("bots[2]"), or empty for the level as a whole
    std::string what;
};

struct AutoplayStats {
    int seeds = 0;
    std::vector<int> swipes;  // of every game won, ascending

    int Won() const { return static_cast<int>(swipes.size()); }
    // Over the games won (lower median; nearest rank); 0 when none was won.
    int Median() const;
    int Percentile90() const;
};

struct LevelReport {
    std::vector<LevelIssue> errors;
    std::vector<LevelIssue> warnings;
    std::optional<AutoplayStats> autoplay;  // none when the level has errors or no seeds were asked for
};

// Checks `level` and, unless it has errors, autoplays it once for each seed 1 to `seeds`.
LevelReport CheckLevel(const LevelData& level, float suicideChance, int seeds);

}  // namespace Tagalong
