// The game's start-up hooks, the toolkit's links and the focus-loss pause act on the
// engine they were given, even while another engine is the current one.
#include "app/game_setup.h"
#include "tests/game/flow/flow_fixture.h"
#include "toolkit/ui/game_links.h"

namespace {

using testing_support::FlowTest;

TEST_F(FlowTest, HooksLinksAndFocusLossKeepToTheirEngine) {
    tagalong_app::MakeGameSetup().install(engine);
    engine::Engine other;  // the current engine from here on
    engine.Boot("Boot");
    Frames(2);
    EXPECT_EQ(Game::Levels(engine).size(), 3u) << "the levels were loaded into the engine booted";
    EXPECT_TRUE(Game::Levels(other).empty());
    ASSERT_NE(Game::Fsm(engine).currentState(), nullptr) << "its flow started";
    EXPECT_EQ(Game::Fsm(other).currentState(), nullptr);

    KestrelTools::GameLinks& links = KestrelTools::GameLinks::Of(engine);
    Game::Data(engine).Set("probe", 7);
    EXPECT_EQ(links.Data().Get<int>("probe", 0), 7);
    Game::Prefs(engine).level = 4;
    EXPECT_EQ(links.SavedLevel(), 4);
    links.Signal("btn_play");
    EXPECT_EQ(Game::Fsm(engine).currentState()->ToString(), "States.SPlay");

    Game::Data(engine).Set("is_playing", true);
    tagalong_app::MakeGameSetup().onFocusLost(engine);
    EXPECT_EQ(Game::Fsm(engine).currentState()->ToString(), "States.SMessage");
    EXPECT_EQ(Game::Fsm(other).currentState(), nullptr);
}

}  // namespace
