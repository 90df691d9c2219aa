// The daily boards made from the shipped recipes: every day has one, the checker accepts it
// whole inside its weekday's band, with that weekday's pieces, and every engine makes it alike.
#include "game/level/daily_board.h"

#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "engine/core/json_record.h"
#include "game/flow/game.h"
#include "game/level/level_generator.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/paths.h"

namespace {

// Boots an engine on the shipped content for each test, then makes daily boards from calendar
// dates and holds them against the recipe their weekday names. A board goes through the level
// checker, and the checker's report gives both the move budget and the figures compared with the
// recipe's band. The other tests compare boards made by two separately booted engines, and ask for
// a board where the recipe cannot be found.
class DailyBoardTest : public testing_support::EngineTest {
protected:
    DailyBoardTest() {
        engine.resources.SetRoot(testing_support::ContentDir());
        tagalong_app::MakeGameSetup().install(engine);
        engine.Boot("Boot");
    }
};

TEST_F(DailyBoardTest, EveryDayOfSixWeeksHasABoardTheCheckerAcceptsInsideItsWeekdaysBand) {
    // Starting on a Monday, 42 days take in each weekday's recipe six times, the last day being
    // 2024-04-21.
    const std::int64_t first = engine::DayNumber({2024, 3, 11});  // a Monday
    for (std::int64_t day = first; day < first + 42; ++day) {
        const engine::CivilDate date = engine::DateOfDay(day);
        const std::string what = engine::DateText(date) + " (" + Tagalong::DailyRecipe(date) + ")";
        const std::optional<Tagalong::LevelData> board = Tagalong::DailyBoard(engine, date);
        ASSERT_TRUE(board) << what;
        EXPECT_NE(board->seed, 0) << what << ": the bots' draws come from the day";
        // The band is read from the same recipe the board came from, so retuning a recipe needs no
        // new numbers here.
        const auto recipe =
            engine.resources.LoadRecord<Tagalong::LevelRecipe>(std::string("recipes/") + Tagalong::DailyRecipe(date));
        ASSERT_TRUE(recipe) << what;
        const Tagalong::LevelReport report = Tagalong::CheckLevel(*board, Game::Settings().suicideChance, 100);
        EXPECT_TRUE(report.errors.empty() && report.warnings.empty()) << what;
        // The suggestion is optional and is dereferenced just below, so a day without one ends the
        // test here.
        ASSERT_TRUE(report.suggestion) << what;
        EXPECT_EQ(board->moves, report.suggestion->moves) << what << ": the checker's budget";
        const Tagalong::LevelFigures f = Tagalong::FiguresOf(*board, report);
        EXPECT_GE(f.median, recipe->median[0]) << what;
        EXPECT_LE(f.median, recipe->median[1]) << what;
        EXPECT_LE(f.random, recipe->randomAtMost) << what;
        // the weekday's piece, Tuesday to Friday
        const size_t pieces[] = {0, board->stops.size(), board->arrows.size(), board->portals.size(),
                                 board->sleepers.size()};
        const int weekday = engine::Weekday(date);
        // Weekdays count from Monday as 0, so Friday is 4 and reads the sleepers. Saturday and
        // Sunday, 5 and 6, would index past the five entries.
        if (weekday >= 1 && weekday <= 4) {
            EXPECT_GE(pieces[weekday], 1u) << what;
        }
        if (weekday == 0) {
            EXPECT_FALSE(board->HasPieces()) << what;
        }
    }
}

TEST_F(DailyBoardTest, EveryEngineMakesADaysBoardAlike) {
    const engine::CivilDate date{2024, 3, 15};
    const auto here = Tagalong::DailyBoard(engine, date);
    ASSERT_TRUE(here);
    engine::Engine other;
    other.resources.SetRoot(testing_support::ContentDir());
    tagalong_app::MakeGameSetup().install(other);
    other.Boot("Boot");
    // A board that drew from the engine's own generator would now differ from the first one.
    other.random.Seed(99);  // whatever the run's own draws
    const auto there = Tagalong::DailyBoard(other, date);
    ASSERT_TRUE(there);
    EXPECT_EQ(engine::ToJsonText(*here), engine::ToJsonText(*there));
    // Seven days after the 15th is again a Friday, so only the date differs.
    EXPECT_NE(engine::ToJsonText(*here), engine::ToJsonText(*Tagalong::DailyBoard(other, {2024, 3, 22})))
        << "a week on, the same weekday's recipe makes another board";
}

TEST_F(DailyBoardTest, AMissingRecipeIsSaidAndMakesNoBoard) {
    // The root moves only after the fixture has booted from the shipped content, so just the
    // recipe lookup meets the bare folder.
    engine.resources.SetRoot(dir().string() + "/content");  // a content folder without recipes
    EXPECT_FALSE(Tagalong::DailyBoard(engine, {2024, 3, 15}));
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors().back().find("recipes/daily-friday.json is missing: there is no daily board for 2024-03-15"),
              std::string::npos)
        << Errors().back();
}

}  // namespace
