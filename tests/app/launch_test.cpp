// A web page opened on a level link plays that level once it is found sound, and refuses
// it, with a word to the player, when it is not.
#include "app/launch.h"

#include <gtest/gtest.h>

#include "game/level/level_link.h"
#include "game/flow/guest_level.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/game/level/level_fixture.h"

namespace {

// Boots the game in-process with a given address fragment, then reads the state machine, the
// current guest level and the displayed values to see where the launch led. A good link becomes a
// guest level that lasts until its result is confirmed; a bad one leaves no guest.
class LaunchTest : public testing_support::FlowTest {
protected:
    void Launch(const std::string& fragment) {
        tagalong_app::MakeGameSetup({"", fragment}).install(engine);
        engine.Boot("Boot");
        Frames(2);
    }
};

TEST_F(LaunchTest, ALinkedLevelIsPlayedAtOnceAndLeavesTheProgressAlone) {
    Launch(Tagalong::LevelLinkFragment(level_test::Grid({"R.#", "..0"})));
    EXPECT_EQ(State(), "States.SPlay") << "past the lobby";
    ASSERT_NE(Tagalong::CurrentGuest(engine), nullptr);
    // Grid rows run from the top down: the # is third in the upper of two rows, hence (2, 1).
    EXPECT_EQ(Tagalong::CurrentGuest(engine)->level.walls, (std::vector<glm::ivec2>{{2, 1}}));
    EXPECT_EQ(Value<std::string>("level_title"), "SHARED");
    // The signals are sent by hand, so no board has to be played; the coin comes before the win so
    // that a banked one would show.
    Game::Fsm().Signal("get_coin");
    Game::Fsm().Signal("win");
    EXPECT_EQ(State(), "States.SResult");
    EXPECT_EQ(Value<std::string>("result_button_text"), "NEXT");
    EXPECT_EQ(Game::Prefs().level, 0);
    EXPECT_EQ(Value<int>("pending_coins"), 0);
    EXPECT_FALSE(engine.settings.HasKey("prefs_data")) << "nothing saved, no coin banked";
    Game::Fsm().Signal("result_ok");
    Frames(2);
    EXPECT_EQ(State(), "States.SPlay");
    EXPECT_EQ(Tagalong::CurrentGuest(engine), nullptr);
    EXPECT_EQ(Value<std::string>("level_title"), "LEVEL 0") << "the player's own game goes on";
}

TEST_F(LaunchTest, ABadLinkIsRefusedAndTheGameStartsAsUsual) {
    Launch("level=not*a*level");
    EXPECT_EQ(State(), "States.SLobby");
    EXPECT_EQ(Tagalong::CurrentGuest(engine), nullptr);
    EXPECT_TRUE(
        Logged("error: The level link in the address is refused: the link is not a level: it holds "
               "characters a level link never has"));
    // The first scene follows from the kind of fragment alone: even the malformed level=x starts
    // at Boot.
    EXPECT_EQ(tagalong_app::Launch({"", "editor"}).FirstScene(), "LevelEditor");
    EXPECT_EQ(tagalong_app::Launch({"", "level=x"}).FirstScene(), "Boot");
}

}  // namespace
