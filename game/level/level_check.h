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
// A move budget should leave the autoplayer at least this share of wins, in percent.
constexpr int kMinBudgetWins = 80;

struct LevelIssue {
    std::string where;  // the field at fault ("bots[2]"), or empty for the level as a whole
    std::string what;
};

// "where: what", or "what" for the level as a whole.
std::string IssueText(const LevelIssue& issue);

struct AutoplayStats {
    int seeds = 0;
    std::vector<int> swipes;   // of every game won, ascending
    std::vector<int> coins{};  // the coins taken in each game won within the level's budget (any, without one)

    int Won() const { return static_cast<int>(swipes.size()); }
    // The coins a game won within the budget takes (lower median); 0 when none was.
    int MedianCoins() const;
    // Over the games won (lower median; nearest rank); 0 when none was won.
    int Median() const;
    int Percentile90() const;
    // Games won in at most `moves` swipes.
    int WonWithin(int moves) const;
    // The fewest swipes within which `percent` of all games were won; 0 when fewer were won at all.
    int SwipesToWin(int percent) const;
};

// A move budget and star marks ([three stars, two stars]) drawn from how the autoplayer
// fares: three stars for what wins half its games, two stars for what wins three in four
// yet a quarter more moves than three stars (one at least), and a budget that wins nine
// games in ten and two stars.
struct Suggestion {
    int moves = 0;
    std::vector<int> stars;
};
// None when the autoplayer wins under 90% of its games.
std::optional<Suggestion> Suggest(const AutoplayStats& stats);

struct LevelReport {
    std::vector<LevelIssue> errors;
    std::vector<LevelIssue> warnings;
    std::optional<AutoplayStats> autoplay;  // none when the level has errors or no seeds were asked for
    // The same games swiped at random: a level that random swiping wins often teaches nothing.
    std::optional<AutoplayStats> randomSwipes;
    std::optional<Suggestion> suggestion;  // none without autoplay, or when it wins under 90%
};

// Checks `level` and, unless it has errors, autoplays it once for each seed 1 to `seeds`,
// and swipes it at random as often.
LevelReport CheckLevel(const LevelData& level, float suicideChance, int seeds);
// The errors of CheckLevel as texts: what leaves a level unplayable, for the game's loader.
std::vector<std::string> PlayErrors(const LevelData& level);
// What the autoplayer's games (`stats.swipes` ascending) say of `level`, added to a report of
// its checks: a suggested budget and marks, and a warning when its budget is seldom won.
void AddAutoplay(const LevelData& level, AutoplayStats stats, LevelReport& report);

}  // namespace Tagalong
