#include "game/editor/level_status.h"

#include <gtest/gtest.h>

#include "tests/game/level/level_fixture.h"

namespace {

using Tagalong::LevelStatus;

TEST(LevelStatus, PlayedAFewAtATimeItFindsWhatTheCheckerFindsInOneGo) {
    const Tagalong::LevelData level = level_test::Grid({"..#.0", ".....", "#.#..", "R...1"});
    LevelStatus status;
    status.Check(level, 0.5f);
    EXPECT_EQ(status.Line(), "a careful player tries it: 0 of 100 games");
    int steps = 0;
    while (!status.done()) {
        status.Step(30);
        ++steps;
    }
    EXPECT_GT(steps, 3) << "the tries were spread over steps";
    const auto whole = Tagalong::CheckLevel(level, 0.5f, 100);
    ASSERT_TRUE(whole.autoplay);
    EXPECT_EQ(status.report().autoplay->swipes, whole.autoplay->swipes);
    ASSERT_TRUE(whole.suggestion) << "the fixture is won often enough for a budget";
    ASSERT_TRUE(status.suggestion());
    EXPECT_EQ(status.suggestion()->moves, whole.suggestion->moves);
    EXPECT_EQ(status.suggestion()->stars, whole.suggestion->stars);
    EXPECT_EQ(status.report().randomSwipes->swipes, whole.randomSwipes->swipes);
    // in a designer's words, a row each
    EXPECT_EQ(status.Line(), "a careful player wins in about " + std::to_string(whole.autoplay->Median()) + " swipes");
    EXPECT_EQ(status.LineRest(), "random swiping wins " + std::to_string(whole.randomSwipes->Won()) + "%");
    // always a budget and marks to offer, and why where the level has none
    EXPECT_EQ(status.Warning(), "no budget: every win earns 3 stars");
    const std::string marks = std::to_string(whole.suggestion->moves) + " moves, stars at " +
        std::to_string(whole.suggestion->stars[0]) + " and " + std::to_string(whole.suggestion->stars[1]);
    EXPECT_EQ(status.Offer(level), "tap for " + marks);
    Tagalong::LevelData suggested = level;
    suggested.moves = whole.suggestion->moves;
    suggested.stars = whole.suggestion->stars;
    EXPECT_EQ(status.Offer(suggested), marks + ", as suggested");
    suggested.moves += 3;
    EXPECT_EQ(status.Offer(suggested), "tap for " + marks);
}

// Each share is the careful player's and the random swiper's within the level's budget: a
// budget makes luck rare, and a careful player who often fails is said to.
TEST(LevelStatus, TheSharesAreThoseWithinTheBudget) {
    Tagalong::LevelData level = level_test::Grid({"..#.0", ".....", "#.#..", "R...1"});
    const auto free = Tagalong::CheckLevel(level, 0.5f, 100);
    level.moves = free.autoplay->SwipesToWin(50);
    LevelStatus status;
    status.Check(level, 0.5f);
    while (!status.done()) status.Step(1000);
    const auto whole = Tagalong::CheckLevel(level, 0.5f, 100);
    EXPECT_EQ(status.Line(),
              "a careful player wins " + std::to_string(whole.autoplay->WonWithin(level.moves)) + "%, in about " +
                  std::to_string(whole.autoplay->Median()) + " swipes");
    EXPECT_EQ(status.LineRest(),
              "random swiping wins " + std::to_string(whole.randomSwipes->WonWithin(level.moves)) + "%");
}

// The line counts every win, those past the budget too; a player loses those, so the note
// says first how few come within it, whole, ahead of any other warning.
TEST(LevelStatus, ABudgetSeldomWonWithinIsTheFirstWarning) {
    Tagalong::LevelData level = level_test::Grid({"..#.0", ".....", "#.#..", "R...1"});
    level.moves = 1;
    LevelStatus status;
    status.Check(level, 0.5f);
    while (!status.done()) status.Step(1000);
    const auto whole = Tagalong::CheckLevel(level, 0.5f, 100);
    // These two guard the fixture: were the budget's warning already first in the checker's list,
    // the final check could not show that it is moved ahead.
    ASSERT_GE(whole.warnings.size(), 2u) << "the fixture has another warning before the budget's";
    ASSERT_NE(whole.warnings.front().where, "moves");
    EXPECT_EQ(status.Warning(),
              "only " + std::to_string(whole.autoplay->WonWithin(1)) + "% of the tries win within 1 move");
}

TEST(LevelStatus, AnErrorIsTheLineAndNoTryIsMade) {
    LevelStatus status;
    status.Check(level_test::Grid({"R.."}), 0.5f);
    EXPECT_TRUE(status.done());
    EXPECT_TRUE(status.HasErrors());
    EXPECT_EQ(status.Line(), "cannot play: no bot: there is nothing to catch");
    status.Check(level_test::Grid({"R#0", "##."}), 0.5f);
    EXPECT_EQ(status.Line(), "cannot play: the runner can never reach (2, 1)");
    EXPECT_EQ(status.Warning(), "cells the runner never crosses: (2, 0) (2, 1)");
    EXPECT_EQ(status.LineRest(), "");
    status.Check(level_test::Grid({"....0", "##...", "R#..."}), 0.5f);
    EXPECT_EQ(
        status.Warning(),
        "cells the runner never crosses: (2, 0) (3, 0) (4, 0)\n(2, 1) (3, 1) (4, 1) (0, 2) (1, 2) (2, 2) (3, 2) (4, 2)")
        << "wrapped between words, nothing cut";

    // too long for one line on a phone: broken between words, the rest for the line under it
    status.Check(level_test::Grid({"....0", ".#$#.", "R...."}), 0.5f);
    EXPECT_LE(status.Line().size(), LevelStatus::kLineChars);
    EXPECT_EQ(status.Line() + " " + status.LineRest(),
              "cannot play: the runner never crosses (2, 1), so the coin can never be taken");
}

}  // namespace
