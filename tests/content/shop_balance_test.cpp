// The shop's prices against the coins a careful player earns: what the checker's planner
// takes in each shipped level's won games (the median of 100), chapter by chapter.
// docs/shop-balance.md has the table (tools/shop_balance.py remakes it).
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "game/flow/game_settings.h"
#include "game/flow/level_data.h"
#include "game/flow/shop_data.h"
#include "game/level/level_check.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/paths.h"

namespace {

constexpr int kChapterLevels = 10;  // the levels of a chapter, in name order
constexpr int kFewBoosters = 3;     // hints a chapter's coins should pay for besides

using ShopBalance = testing_support::EngineTest;

TEST_F(ShopBalance, ALookByTheEndOfTheSecondChapterAndAFewHintsInEachWithoutGrinding) {
    engine.resources.SetRoot(testing_support::ContentDir());
    const auto settings = engine.resources.LoadRecord<KestrelTools::Utils::GameSettings>("GameSettings");
    const auto shop = engine.resources.LoadRecord<Tagalong::ShopCatalogue>("Shop");
    ASSERT_TRUE(settings && shop);
    std::vector<int> chapters;  // the careful player's coins in each whole chapter
    int inChapter = 0, levels = 0;
    for (const auto& name : engine.resources.List("levels", ".json")) {
        const auto level = engine.resources.LoadRecord<Tagalong::LevelData>(name);
        ASSERT_TRUE(level) << name;
        const auto report = Tagalong::CheckLevel(*level, settings->suicideChance, 100);
        ASSERT_TRUE(report.autoplay) << name;
        inChapter += report.autoplay->MedianCoins();
        if (++levels % kChapterLevels == 0) {
            chapters.push_back(inChapter);
            inChapter = 0;
        }
    }
    ASSERT_GE(chapters.size(), 2u);
    const int few = kFewBoosters * shop->hintPrice;
    for (size_t c = 0; c < chapters.size(); ++c)
        EXPECT_GE(chapters[c], few) << "chapter " << c + 1 << " pays for " << kFewBoosters << " hints";
    int cheapest = 0;
    for (const auto& s : shop->skins)
        if (s.price > 0 && (cheapest == 0 || s.price < cheapest)) cheapest = s.price;
    EXPECT_GE(chapters[0] + chapters[1], cheapest + 2 * few)
        << "by the end of the second chapter: the cheapest look, and the hints of both chapters";
}

}  // namespace
