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
#include "game/flow/chapters.h"
#include "game/level/level_check.h"
#include "game/level/level_generator.h"
#include "tests/support/paths.h"

namespace {

class ShippedContent : public testing_support::EngineTest {
protected:
    ShippedContent() { engine.resources.SetRoot(testing_support::ContentDir()); }
};

TEST_F(ShippedContent, TheCheckerFindsNoErrorInAnyLevel) {
    auto names = engine.resources.List("levels", ".json");
    ASSERT_GE(names.size(), 60u);
    for (const auto& name : names) {
        auto level = engine.resources.LoadRecord<Tagalong::LevelData>(name);
        ASSERT_TRUE(level) << name;
        for (const auto& e : Tagalong::CheckLevel(*level, 0.5f, 0).errors)
            ADD_FAILURE() << name << ": " << e.where << ": " << e.what;
    }
    EXPECT_TRUE(lines.empty()) << lines.front();
}

// Sixty levels in six chapters of ten, each chapter one idea: the basics, then a piece at a
// time (alone at first, then twisted, then with those before), then all of them. Played by
// the checker's careful player, who sees the bots' plans as a player does, and by a random
// swiper: every level has coins, a budget and star marks, no warning, a careful player
// needs at most 15 swipes (the median) and no first swipe wins it by itself more than one
// time in five; from the second chapter on it is a puzzle: the careful player wins at least
// 90% within the budget, random swiping at most 10%.
TEST_F(ShippedContent, SixChaptersOfTenLevelsEachWithAnIdeaAndThePuzzlesFigures) {
    auto settings = engine.resources.LoadRecord<KestrelTools::Utils::GameSettings>("GameSettings");
    ASSERT_TRUE(settings);
    auto list = engine.resources.LoadRecord<Tagalong::ChapterList>("Chapters");
    ASSERT_TRUE(list);
    std::vector<Tagalong::LevelData> levels;
    for (const auto& name : engine.resources.List("levels", ".json")) {
        auto level = engine.resources.LoadRecord<Tagalong::LevelData>(name);
        ASSERT_TRUE(level) << name;
        level->name = engine::ResourceStem(name);
        levels.push_back(std::move(*level));
    }
    ASSERT_EQ(levels.size(), 60u);
    const std::vector<Tagalong::Chapter> chapters = Tagalong::ChaptersOf(levels, *list);
    ASSERT_EQ(chapters.size(), 6u);
    // the piece each chapter brings: its levels have it, and none before its chapter does
    using Has = bool (*)(const Tagalong::LevelData&);
    const Has pieces[] = {
        nullptr,
        [](const Tagalong::LevelData& l) { return !l.stops.empty(); },
        [](const Tagalong::LevelData& l) { return !l.arrows.empty(); },
        [](const Tagalong::LevelData& l) { return !l.portals.empty(); },
        [](const Tagalong::LevelData& l) { return !l.sleepers.empty(); },
        [](const Tagalong::LevelData& l) {
            return !l.stops.empty() && !l.arrows.empty() && !l.portals.empty() && !l.sleepers.empty();
        },
    };
    for (size_t k = 0; k < chapters.size(); ++k) {
        const Tagalong::Chapter& chapter = chapters[k];
        EXPECT_EQ(chapter.end - chapter.begin, 10) << chapter.name;
        EXPECT_FALSE(levels[static_cast<size_t>(chapter.begin)].hint.empty()) << chapter.name << " opens with a hint";
        if (k > 0) {
            EXPECT_GT(chapter.stars, chapters[k - 1].stars) << chapter.name;
            EXPECT_LE(chapter.stars, 2 * 30 * static_cast<int>(k) / 3) << chapter.name << ": two stars a level open it";
        }
        for (int i = chapter.begin; i < chapter.end; ++i) {
            const Tagalong::LevelData& level = levels[static_cast<size_t>(i)];
            const std::string& name = level.name;
            if (pieces[k]) {
                EXPECT_TRUE(pieces[k](level)) << name << " lacks " << chapter.name;
            } else {
                EXPECT_FALSE(level.HasPieces()) << name;
            }
            for (size_t later = k + 1; later + 1 < chapters.size(); ++later)
                EXPECT_FALSE(pieces[later](level)) << name << " has " << chapters[later].name << " before its chapter";
            EXPECT_FALSE(level.coins.empty()) << name;
            ASSERT_GT(level.moves, 0) << name;
            EXPECT_EQ(level.stars.size(), 2u) << name;
            const auto report = Tagalong::CheckLevel(level, settings->suicideChance, 100);
            EXPECT_TRUE(report.warnings.empty()) << name << ": " << report.warnings.front().what;
            ASSERT_TRUE(report.autoplay && report.randomSwipes) << name;
            const Tagalong::LevelFigures f = Tagalong::FiguresOf(level, report);
            EXPECT_LE(f.median, 15) << name;
            EXPECT_LE(f.firstSwipe, 20) << name << ": the first swipe wins it by itself";
            if (k > 0) {
                EXPECT_GE(f.wonInBudget, 90) << name << ": a careful player loses it";
                EXPECT_LE(f.random, 10) << name << ": random swiping wins it";
            }
        }
    }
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

// The level maker's recipes, one a kind of chapter and more for the days to come, all read.
TEST_F(ShippedContent, EveryRecipeReads) {
    const auto names = engine.resources.List("recipes", ".json");
    EXPECT_GE(names.size(), 6u);
    for (const auto& name : names) EXPECT_TRUE(engine.resources.LoadRecord<Tagalong::LevelRecipe>(name)) << name;
    EXPECT_TRUE(lines.empty()) << lines.front();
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
