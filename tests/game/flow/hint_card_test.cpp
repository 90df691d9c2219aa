// A level's hint card: shown the first time the level is played, never again by itself, and
// again from the pause; the first move puts it away.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/feel/hint_card.h"
#include "game/flow/game_names.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

class HintCardTest : public testing_support::FlowTest {
protected:
    HintCardTest() {
        // Level1 plays first; it teaches something
        WriteContent("levels/Level1.json", R"({"levelSize": {"x": 3, "y": 3}, "startPos": {"x": 0, "y": 0},
            "bots": [{"x": 2, "y": 2}], "hint": "Bots never slide into you"})");
    }
    bool Shown() { return Value<bool>("hint_visible"); }
};

TEST_F(HintCardTest, ShowsOnceAndAgainFromThePause) {
    BootToLobby();
    EXPECT_EQ(Value<std::string>("hint_text"), "Bots never slide into you");
    EXPECT_TRUE(Value<bool>("hint_available"));
    EXPECT_TRUE(Shown()) << "the level's first play";
    EXPECT_EQ(nlohmann::json::parse(engine.settings.GetString("hints_seen")), nlohmann::json::array({"Level1"}));

    Game::Data().Set(Tagalong::Keys::kHintVisible, false);  // put away
    Game::Fsm().Signal("btn_play");
    Game::Fsm().Signal("pause");
    Game::Fsm().Signal("msg_hint");
    EXPECT_EQ(State(), "States.SPlay") << "the pause gives way to the card";
    EXPECT_TRUE(Shown());

    Game::Fsm().Signal("restart");
    Frames(3);
    EXPECT_FALSE(Shown()) << "seen: the level plays again without it";
    EXPECT_TRUE(Value<bool>("hint_available")) << "the pause still has it";
}

TEST_F(HintCardTest, TheFirstMoveOrSwipeIntoAWallPutsItAway) {
    BootToLobby();
    engine.CreateObject("Card").AddComponent<Tagalong::HintCard>();
    for (const auto& event : {Tagalong::Events::kMoveStarted, Tagalong::Events::kMoveBlocked}) {
        Game::Data().Set(Tagalong::Keys::kHintVisible, true);
        Game::Event().Invoke(event, glm::ivec2(0, 1));
        EXPECT_FALSE(Shown()) << event.text();
    }
}

}  // namespace
