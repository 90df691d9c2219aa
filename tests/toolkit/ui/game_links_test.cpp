/*
 * Checks the links through which the toolkit's screens reach their game, held separately for each
 * engine. With none installed, a button click and direct calls must carry on with fallback values
 * and log each absent link once; with one installed, its value is given for that engine alone.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_renderer.h"
#include "tests/support/engine_fixture.h"
#include "toolkit/ui/buttons.h"
#include "toolkit/ui/game_links.h"

namespace {

using KestrelTools::GameLinks;

using GameLinksTest = testing_support::EngineTest;

// A run whose game handed over no links: each link used says so once, and what goes
// through it reaches nothing instead of throwing.
TEST_F(GameLinksTest, AMissingLinkIsOneErrorLine) {
    engine::SceneObject& play = engine.CreateObject("Play");
    play.AddComponent<engine::CanvasRenderer>();
    auto& button = play.AddComponent<KestrelTools::Controls::ZButtonFSM>();  // binds its activity key
    button.key = "btn_play";
    for (int i = 0; i < 2; ++i) EXPECT_NO_THROW(button.OnPointerClick({}));
    GameLinks& links = GameLinks::Of(engine);
    EXPECT_EQ(links.SavedLevel(), 0);
    for (int i = 0; i < 2; ++i) links.Event().Invoke("show_alert");
    const std::string after = "; they go on without it";
    // The lines stand in order of first use: the data store when the button is added, the state
    // machine at the first click, then the saved level and the event bus. The second click and the
    // second event add nothing.
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"The screens have no link to the game's data store" + after,
                                        "The screens have no link to the game's state machine" + after,
                                        "The screens have no link to the game's saved level" + after,
                                        "The screens have no link to the game's event bus" + after}));
}

TEST_F(GameLinksTest, LinksBelongToTheirRun) {
    GameLinks::Links given;
    given.savedLevel = [](engine::Engine&) { return 7; };
    GameLinks::Of(engine).Install(given);
    EXPECT_EQ(GameLinks::Of(engine).SavedLevel(), 7);
    engine::Engine other;
    // Asking this engine for a level logs an error, as it has no links of its own; the empty sink
    // drops that line.
    other.console.SetSink([](const engine::ConsoleEntry&) {});
    EXPECT_EQ(GameLinks::Of(other).SavedLevel(), 0);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
