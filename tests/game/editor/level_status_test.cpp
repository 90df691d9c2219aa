/*
 * Checks the status the editor shows for a level while it is tried out by autoplay. Check takes
 * the level and Step plays some of the tries, to be repeated until done() is true; an error ends
 * the work before any try. Expected figures come from CheckLevel with the same 0.5f and 100 tries,
 * so they follow the checker when it changes.
 */
#include "game/editor/level_status.h"

#include <gtest/gtest.h>

#include "tests/game/level/level_fixture.h"

namespace {

using Tagalong::LevelStatus;

TEST(LevelStatus, PlayedAFewAtATimeItFindsWhatTheCheckerFindsInOneGo) {
    const Tagalong::LevelData level = level_test::Grid({"..#.0", ".....", "#.#..", "R...1"});
    LevelStatus status;
    status.Check(level, 0.5f);
    EXPECT_EQ(status.Line(), "autoplay: 0 of 100 tries...");
    int steps = 0;
    while (!status.done()) {
        status.Step(30);
        ++steps;
    }
    EXPECT_GT(steps, 3) << "the tries were spread over steps";
    const auto whole = Tagalong::CheckLevel(level, 0.5f, 100);
    ASSERT_TRUE(whole.autoplay);
    // Holds only if spreading the tries over steps leaves the outcome of each one as it is in a
    // single run.
    EXPECT_EQ(status.report().autoplay->swipes, whole.autoplay->swipes);
    ASSERT_TRUE(whole.suggestion) << "the fixture is won often enough for a budget";
    ASSERT_TRUE(status.suggestion());
    EXPECT_EQ(status.suggestion()->moves, whole.suggestion->moves);
    EXPECT_EQ(status.suggestion()->stars, whole.suggestion->stars);
    EXPECT_EQ(status.Line(),
              "won by autoplay in " + std::to_string(whole.autoplay->Won()) + "% of 100 tries, about " +
                  std::to_string(whole.autoplay->Median()) + " swipes");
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
    // True with no Step called, so a loop that waits for done() ends at once.
    EXPECT_TRUE(status.done());
    EXPECT_TRUE(status.HasErrors());
    EXPECT_EQ(status.Line(), "cannot play: no bot: there is nothing to catch");
    status.Check(level_test::Grid({"R#0", "##."}), 0.5f);
    EXPECT_EQ(status.Line(), "cannot play: the runner can never reach (2, 1)");
    // The top row is y = 1. The runner at (0, 1) has walls to its right and below, so both open
    // cells of column 2 are out of reach, the bot's among them.
    EXPECT_EQ(status.Warning(), "cells the runner never crosses: (2, 0) (2, 1)");
    EXPECT_EQ(status.LineRest(), "");
    status.Check(level_test::Grid({"....0", "##...", "R#..."}), 0.5f);
    // Cells are listed from the bottom row up, left to right, and the cut falls inside the next
    // one, (2, 1).
    EXPECT_EQ(status.Warning(), "cells the runner never crosses: (2, 0) (3, 0) (4, 0) (2...")
        << "shortened to one line";

    // too long for one line on a phone: broken between words, the rest for the line under it
    status.Check(level_test::Grid({"....0", ".#$#.", "R...."}), 0.5f);
    EXPECT_LE(status.Line().size(), LevelStatus::kLineChars);
    // The break takes the place of one space, so joining the two parts with a space must give the
    // whole sentence back.
    EXPECT_EQ(status.Line() + " " + status.LineRest(),
              "cannot play: the runner never crosses (2, 1), so the coin can never be taken");
}

}  // namespace
