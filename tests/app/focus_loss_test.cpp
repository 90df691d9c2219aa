// The window losing focus pauses a level in play, and only then.
#include "app/game_setup.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

using testing_support::FlowTest;

// Calls the same hook in the lobby, in play and in the pause; only the middle call may change the
// state.
TEST_F(FlowTest, LosingFocusPausesOnlyAGameInPlay) {
    BootToLobby();
    // Copied out of the temporary setup, so it can still be called once that is gone.
    const auto onFocusLost = tagalong_app::MakeGameSetup().onFocusLost;
    ASSERT_TRUE(onFocusLost);
    onFocusLost(engine);
    EXPECT_EQ(State(), "States.SLobby") << "nothing to pause in the lobby";
    Game::Fsm().Signal("btn_play");
    onFocusLost(engine);
    EXPECT_EQ(State(), "States.SMessage");
    EXPECT_EQ(Value<std::string>("message_text"), "PAUSED");
    onFocusLost(engine);
    EXPECT_EQ(State(), "States.SMessage") << "a paused game stays as it is";
}

}  // namespace
