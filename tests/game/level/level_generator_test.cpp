// Levels made from a recipe and a seed: the same level for the same seed, and only one
// the checker accepts whole, inside the recipe's band, with the checker's budget and marks.
#include "game/level/level_generator.h"

#include <gtest/gtest.h>

#include "engine/core/json_record.h"

namespace {

using Tagalong::LevelRecipe;

// Small boards with one or two stops, on which a seed finds a level. The pairs are [least, most],
// both ends included, and the two AtMost figures are percentages. The tests below copy this and
// change what they need.
LevelRecipe Stops() {
    LevelRecipe r;
    r.minSize = {5, 5};
    r.maxSize = {5, 6};
    r.walls = {2, 5};
    r.bots = {1, 2};
    r.stops = {1, 2};
    r.median = {3, 6};
    r.randomAtMost = 10;
    r.firstSwipeAtMost = 10;
    // Asks that the level play worse without its pieces; the next test checks it by taking the
    // stops out.
    r.piecesMatter = true;
    return r;
}

TEST(LevelGenerator, TheSameSeedMakesTheSameLevelInsideTheRecipesBand) {
    const LevelRecipe recipe = Stops();
    const auto a = Tagalong::GenerateLevel(7, recipe, 0.5f), b = Tagalong::GenerateLevel(7, recipe, 0.5f);
    ASSERT_TRUE(a && b);
    // Compared as JSON text, so every field that is written has to agree, not just the board.
    EXPECT_EQ(engine::ToJsonText(a->level), engine::ToJsonText(b->level));
    EXPECT_NE(engine::ToJsonText(a->level), engine::ToJsonText(Tagalong::GenerateLevel(8, recipe, 0.5f)->level));

    const Tagalong::LevelData& level = a->level;
    EXPECT_GE(level.stops.size(), 1u);
    EXPECT_FALSE(level.coins.empty());
    // A check made afresh, with the generator's own 0.5 chance: the budget, the marks and the
    // median stored with the level must come out of it again.
    const Tagalong::LevelReport report = Tagalong::CheckLevel(level, 0.5f, 100);
    EXPECT_TRUE(report.errors.empty() && report.warnings.empty());
    ASSERT_TRUE(report.suggestion);
    EXPECT_EQ(level.moves, report.suggestion->moves) << "the checker's budget";
    EXPECT_EQ(level.stars, report.suggestion->stars);
    const Tagalong::LevelFigures f = Tagalong::FiguresOf(level, report);
    EXPECT_EQ(f.median, a->figures.median);
    EXPECT_GE(f.median, 3);
    EXPECT_LE(f.median, 6);
    EXPECT_LE(f.random, 10);
    EXPECT_LE(f.firstSwipe, 10);
    EXPECT_GE(f.wonInBudget, 90);

    // without its stops the level plays worse: out of reach, or lost more often than not
    Tagalong::LevelData plain = level;
    // Only the stops go; the walls, bots and budget stay, so any difference is theirs. In the
    // check below, || leaves the figures unasked when the checker already refuses the board.
    plain.stops.clear();
    const Tagalong::LevelReport without = Tagalong::CheckLevel(plain, 0.5f, 100);
    EXPECT_TRUE(!without.errors.empty() || Tagalong::FiguresOf(plain, without).wonInBudget < 50);
}

TEST(LevelGenerator, ABandNoBoardReachesMakesNone) {
    LevelRecipe recipe = Stops();
    recipe.median = {40, 50};
    // Bounds the search: each try falls outside a median of 40 to 50 swipes, and when the tries
    // run out the result is empty.
    recipe.tries = 50;
    EXPECT_FALSE(Tagalong::GenerateLevel(1, recipe, 0.5f));
}

TEST(LevelGenerator, ARecipeIsRefusedWhereItsRangesMakeNoSense) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each error is the start of the message. In the fourth case one side is enough: the least
    // width 6 is above the greatest 5, though the heights 6 and 8 are in order.
    const Case cases[] = {
        {R"({"walls": [5, 2]})", "walls: expected [least, most], 0 or more, the least first"},
        {R"({"stops": [1]})", "stops: expected [least, most]"},
        {R"({"bots": [0, 2]})", "bots: a level needs a bot at least"},
        {R"({"minSize": {"x": 6, "y": 6}, "maxSize": {"x": 5, "y": 8}})", "maxSize: sizes from 1 to 64"},
        {R"({"tries": 0})", "tries: is 1 or more"},
    };
    for (const Case& c : cases) {
        LevelRecipe r;
        try {
            engine::FromJsonText(c.text, r);
            ADD_FAILURE() << c.text << " was read";
        } catch (const engine::RecordError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
        }
    }
}

}  // namespace
