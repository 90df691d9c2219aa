// The shipped levels and tuning are fit to play.
#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"
#include "game/flow/game_settings.h"
#include "game/flow/level_data.h"
#include "game/level/level_check.h"

namespace {

class ShippedContent : public testing_support::EngineTest {
protected:
    ShippedContent() { engine.resources.SetRoot(TAGALONG_CONTENT_DIR); }
};

TEST_F(ShippedContent, TheCheckerFindsNoErrorInAnyLevel) {
    auto names = engine.resources.List("levels", ".json");
    ASSERT_GE(names.size(), 30u);
    for (const auto& name : names) {
        auto level = engine.resources.LoadRecord<Tagalong::LevelData>(name);
        ASSERT_TRUE(level) << name;
        for (const auto& e : Tagalong::CheckLevel(*level, 0.5f, 0).errors)
            ADD_FAILURE() << name << ": " << e.where << ": " << e.what;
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
