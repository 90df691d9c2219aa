// A level tried from the editor: played past the lobby, moving no progress, and every way
// out of it (a win, a loss, HOME on the pause screen, EDIT) leads back to the editor.
#include "game/flow/guest_level.h"

#include "game/flow/coin_memory.h"

#include <gtest/gtest.h>

#include "tests/game/flow/flow_fixture.h"

namespace {

class TrialTest : public testing_support::FlowTest {
protected:
    TrialTest() { WriteContent("scenes/LevelEditor.json", R"({"objects": []})"); }
    void Try() {
        Tagalong::LevelData level = Game::Levels().front();
        level.name = "TEST";
        Tagalong::PlayGuest(engine, level, true);
        Frames(2);
    }
};

TEST_F(TrialTest, AWinALossOrEditLeadBackToTheEditor) {
    Boot("LevelEditor");
    ASSERT_EQ(State(), "");
    struct Way {
        std::vector<std::string> signals;
        std::string buttonKey, button;
    };
    for (const Way& way : std::vector<Way>{{{"win", "result_ok"}, "result_button_text", "EDIT"},
                                           {{"lose", "msg_ok"}, "message_button_text", "EDIT"},
                                           {{"pause", "msg_home"}, "message_button_text", "CONTINUE"},
                                           {{"home"}, "", ""}}) {
        Try();
        ASSERT_EQ(State(), "States.SPlay") << way.signals[0];
        EXPECT_EQ(Value<std::string>("level_title"), "TEST");
        EXPECT_TRUE(Value<bool>("canvas_trial_visible"));
        for (const std::string& s : way.signals) {
            if (s == way.signals.back() && !way.buttonKey.empty()) {
                EXPECT_EQ(Value<std::string>(way.buttonKey), way.button) << way.signals[0];
            }
            Game::Fsm().Signal(s);
        }
        EXPECT_EQ(State(), "States.SEdit") << way.signals[0];
        if (way.signals[0] == "win") {
            EXPECT_EQ(Value<std::string>("result_earned", "?"), "") << "a guest banks nothing";
        }
        EXPECT_EQ(Tagalong::CurrentGuest(engine), nullptr);
        Frames(1);
        EXPECT_EQ(engine.scenes.activeSceneName(), "LevelEditor") << way.signals[0];
    }
    EXPECT_EQ(Game::Prefs().level, 0);
    EXPECT_FALSE(engine.settings.HasKey("prefs_data"));
    EXPECT_EQ(engine.application.keepSavesAsked, 0) << "a guest's win saves nothing to keep";

    // a coin taken in a trial is back in the next: a guest banks none to guard
    Tagalong::MarkCoinTaken("TEST", 0);
    Try();
    EXPECT_TRUE(Tagalong::TakenCoins("TEST").empty());
    Game::Fsm().Signal("home");

    Tagalong::LeaveEditor(engine);
    Frames(2);
    EXPECT_EQ(State(), "States.SLobby") << "home from the editor is the game's lobby";
}

// A name longer than the top bar holds ran over its buttons; cut, it never splits a character.
TEST(BarTitle, ALongNameIsCutToTheBarsCharactersWhole) {
    struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"MY LEVEL 100", "MY LEVEL 100"},
        {"MY LEVEL 1000", "MY LEVEL ..."},
        {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
         "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"},
        {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
         "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9..."},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Tagalong::BarTitle(c.name), c.shown) << c.name;
}

}  // namespace
