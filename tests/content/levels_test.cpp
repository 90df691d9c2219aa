// The shipped levels meet what the level builder expects of them.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"
#include "game/flow/game_settings.h"
#include "game/flow/level_data.h"

namespace {

class ShippedContent : public testing_support::EngineTest {
protected:
    ShippedContent() { engine.resources.SetRoot(TAGALONG_CONTENT_DIR); }
};

TEST_F(ShippedContent, EveryLevelFitsItsGrid) {
    auto names = engine.resources.List("levels", ".json");
    ASSERT_GE(names.size(), 30u);
    for (const auto& name : names) {
        auto level = engine.resources.LoadRecord<Tagalong::LevelData>(name);
        ASSERT_TRUE(level) << name;
        const glm::ivec2 size = level->levelSize;
        ASSERT_GT(size.x, 0) << name;
        ASSERT_GT(size.y, 0) << name;
        auto inside = [&](glm::ivec2 c) { return c.x >= 0 && c.y >= 0 && c.x < size.x && c.y < size.y; };
        std::set<std::pair<int, int>> walls;
        for (auto w : level->walls) {
            EXPECT_TRUE(inside(w)) << name << " wall " << w.x << "," << w.y;
            walls.insert({w.x, w.y});
        }
        std::set<std::pair<int, int>> figures;
        std::vector<glm::ivec2> cells = level->bots;
        cells.push_back(level->startPos);
        for (auto c : cells) {
            EXPECT_TRUE(inside(c)) << name << " figure at " << c.x << "," << c.y;
            EXPECT_FALSE(walls.count({c.x, c.y})) << name << " figure on a wall at " << c.x << "," << c.y;
            EXPECT_TRUE(figures.insert({c.x, c.y}).second) << name << " two figures at " << c.x << "," << c.y;
        }
        EXPECT_FALSE(level->bots.empty()) << name << " has nothing to catch";
    }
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
