// The shipped levels and tuning are fit to play.
#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"
#include "game/flow/game_settings.h"
#include "game/flow/level_data.h"
#include "game/level/level_check.h"
#include "tests/support/paths.h"

namespace {

class ShippedContent : public testing_support::EngineTest {
protected:
    ShippedContent() { engine.resources.SetRoot(testing_support::ContentDir()); }
};

TEST_F(ShippedContent, TheCheckerFindsNoErrorInAnyLevel) {
    auto names = engine.resources.List("levels", ".json");
    ASSERT_GE(names.size(), 40u);
    for (const auto& name : names) {
        auto level = engine.resources.LoadRecord<Tagalong::LevelData>(name);
        ASSERT_TRUE(level) << name;
        for (const auto& e : Tagalong::CheckLevel(*level, 0.5f, 0).errors)
            ADD_FAILURE() << name << ": " << e.where << ": " << e.what;
    }
    EXPECT_TRUE(lines.empty()) << lines.front();
}

// Played by the checker's autoplayer, which sees the bots' plans as a player does: coins and a
// budget everywhere, the budget won in 80 to 98 games of 100 (or more where one move fewer
// wins under 80), and the chases growing from one swipe to at most 25, level after level.
// From the thirteenth level on they are puzzles: swiping at random seldom wins within the budget.
TEST_F(ShippedContent, LevelsRiseInDifficultyEachWithCoinsABudgetAndStars) {
    auto settings = engine.resources.LoadRecord<KestrelTools::Utils::GameSettings>("GameSettings");
    ASSERT_TRUE(settings);
    auto names = engine.resources.List("levels", ".json");
    ASSERT_GE(names.size(), 40u);
    int previous = 0, number = 0;
    for (const auto& name : names) {
        ++number;
        auto level = engine.resources.LoadRecord<Tagalong::LevelData>(name);
        ASSERT_TRUE(level) << name;
        EXPECT_FALSE(level->coins.empty()) << name;
        ASSERT_GT(level->moves, 0) << name;
        EXPECT_EQ(level->stars.size(), 2u) << name;
        const auto report = Tagalong::CheckLevel(*level, settings->suicideChance, 100);
        ASSERT_TRUE(report.autoplay) << name;
        const int inBudget = report.autoplay->WonWithin(level->moves);
        EXPECT_GE(inBudget, 80) << name;
        EXPECT_TRUE(inBudget <= 98 || report.autoplay->WonWithin(level->moves - 1) < 80)
            << name << ": a budget won " << inBudget << "% of the time that a move less would still leave 80%";
        if (number >= 13) {
            EXPECT_LE(report.randomSwipes->WonWithin(level->moves), 20) << name << ": random swiping wins it";
        }
        const int median = report.autoplay->Median();
        if (previous == 0) {
            EXPECT_EQ(median, 1) << name << ": the first level takes one swipe";
        }
        EXPECT_LE(median, 25) << name;
        EXPECT_GE(median, previous - 2) << name << ": no easier than the level before, give or take two swipes";
        previous = median;
    }
    EXPECT_GE(previous, 18) << "the last level is a long chase";
}

// Coins, budgets and marks aside, every level is a board of its own: the same grid, walls,
// bots and start twice is one level played twice.
TEST_F(ShippedContent, NoTwoLevelsShareABoard) {
    using Cells = std::vector<std::tuple<int, int>>;
    auto sorted = [](const std::vector<glm::ivec2>& cells) {
        Cells out;
        for (const glm::ivec2 c : cells) out.emplace_back(c.x, c.y);
        std::sort(out.begin(), out.end());
        return out;
    };
    std::map<std::tuple<int, int, int, int, Cells, Cells>, std::string> seen;
    for (const auto& name : engine.resources.List("levels", ".json")) {
        auto level = engine.resources.LoadRecord<Tagalong::LevelData>(name);
        ASSERT_TRUE(level) << name;
        auto board = std::make_tuple(level->levelSize.x, level->levelSize.y, level->startPos.x, level->startPos.y,
                                     sorted(level->walls), sorted(level->bots));
        auto [it, added] = seen.emplace(std::move(board), name);
        EXPECT_TRUE(added) << name << " is the board of " << it->second;
    }
}

TEST_F(ShippedContent, TuningIsPlayable) {
    auto settings = engine.resources.LoadRecord<KestrelTools::Utils::GameSettings>("GameSettings");
    ASSERT_TRUE(settings);
    EXPECT_GT(settings->StepDuration, 0.0f);
    EXPECT_GE(settings->SwipeLength, 0.01f) << "a vanishing swipe has no direction";
    EXPECT_LE(settings->SwipeLength, 1.0f) << "a touch swipe never grows past 1";
    EXPECT_GE(settings->suicideChance, 0.0f);
    EXPECT_LE(settings->suicideChance, 1.0f);
}

}  // namespace
