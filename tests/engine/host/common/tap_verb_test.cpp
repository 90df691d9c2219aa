/*
 * Tests the script verb that presses the centre of a named UI element. Each test builds canvases
 * whose elements write their pointer events to one log, passes script lines through ParseScript,
 * runs the resulting actions and then advances the engine by one frame. The event log and the
 * console's error lines are compared whole and in order, so an extra event or message fails a test
 * as surely as a missing one.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "engine/host/common/script.h"
#include "engine/host/common/ui_verbs.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// A 400 × 800 screen, its error lines, and the game's script verbs.
class TapVerb : public ::testing::Test {
protected:
    TapVerb() {
        engine.screen.width = 400;
        engine.screen.height = 800;
        // Keeps error entries and drops the other types, so ordinary log output does not disturb
        // the exact comparisons of errors.
        engine.console.SetSink([this](const ConsoleEntry& e) {
            if (e.type == LogType::Error) errors.push_back(e.text);
        });
        // The verbs must be in place before the first Run, because ParseScript is handed this
        // table to look them up in.
        tagalong_app::MakeGameSetup().verbs(verbs);
    }
    // Runs the script's commands, then one frame.
    void Run(const std::string& script) {
        // The actions run at once, whatever frame number their line carries; the scripts here all
        // use 0. The frame comes last, after every press of the script has been made.
        for (auto& c : ParseScript(script, verbs)) c.action(host);
        engine.Frame(1.0f / 60);
    }
    Engine engine;
    Log errors, log;
    ScriptVerbs verbs;
    std::ostringstream out;
    // Built from engine and out, so it has to stay declared after both: members are initialised in
    // the order of their declaration.
    ScriptHost host{engine, out};
};

TEST_F(TapVerb, TapsTheCentreOfAShownElementAndReportsOneThatIsNot) {
    Canvas& canvas = testing::AddCanvas(engine, "Canvas", 0);
    // upper-right quarter: its centre is (300, 200) from the top-left
    testing::AddElement(engine, canvas.transform(), "Play", &log, {0.5f, 0.5f}, {1, 1});
    testing::AddElement(engine, canvas.transform(), "Hidden", &log).SetActive(false);
    Canvas& off = testing::AddCanvas(engine, "Off", 1);
    // The element on this canvas stays active itself, which separates the message for a disabled
    // canvas from the one for an inactive object.
    off.SetEnabled(false);
    testing::AddElement(engine, off.transform(), "Covered", &log);
    engine.CreateObject("World");

    Run("0 tap Play\n0 tap Missing\n0 tap Hidden\n0 tap Covered\n0 tap World\n");

    EXPECT_EQ(log, (Log{"Play press", "Play release 0,0", "Play click"}));
    // Anchors from 0.5 to 1 span x 200 to 400 and, counted from the bottom, y 400 to 800. The
    // centre is (300, 600) from the bottom, which is 200 from the top. The four failed taps that
    // follow leave the pointer there.
    EXPECT_EQ(engine.input.pointerPosition(), glm::vec2(300, 200));
    EXPECT_EQ(errors,
              (Log{"tap Missing: no object is named \"Missing\"", "tap Hidden: \"Hidden\" is inactive",
                   "tap Covered: the canvas of \"Covered\" is disabled", "tap World: \"World\" is not on a canvas"}));
    EXPECT_FALSE(host.quit);
    // A tap without a name is refused while parsing, unlike a name that cannot be tapped, which is
    // reported when the action runs and does not end the run.
    EXPECT_THROW(ParseScript("0 tap\n", verbs), ScriptError);
}

TEST_F(TapVerb, APressThatWouldLandElsewhereIsStillMadeAndSaysWhere) {
    Canvas& canvas = testing::AddCanvas(engine, "Canvas", 0);
    testing::AddElement(engine, canvas.transform(), "Open", &log, {0.5f, 0.5f}, {1, 1});
    SceneObject& framed = testing::AddElement(engine, canvas.transform(), "Framed", &log, {0, 0.5f}, {0.5f, 1});
    testing::AddElement(engine, framed.transform(), "Picture", nullptr);  // a child taking the press for it
    // Shares the lower-left quarter with Fader on the Overlay canvas, so both centres are the same
    // point and the press goes to Fader.
    testing::AddElement(engine, canvas.transform(), "Under", &log, {0, 0}, {0.5f, 0.5f});
    Canvas& overlay = testing::AddCanvas(engine, "Overlay", 2);
    testing::AddElement(engine, overlay.transform(), "Fader", &log, {0, 0}, {0.5f, 0.5f});
    Canvas& bare = testing::AddCanvas(engine, "Bare", 3, false);
    SceneObject& unseen = testing::AddElement(engine, bare.transform(), "Unseen", &log, {0.5f, 0}, {1, 0.5f});
    // No other element lies over the lower-right quarter, so with this off the press finds no
    // taker: an error line, but nothing in the log.
    unseen.GetComponent<Image>()->raycastTarget = false;

    for (const char* line : {"0 tap Open", "0 tap Framed", "0 tap Under", "0 tap Unseen"}) Run(line);

    // Framed gets its events although Picture lies over its centre, and errors holds no line for
    // it: a press that lands on a child counts as reaching the element.
    EXPECT_EQ(log,
              (Log{"Open press", "Open release 0,0", "Open click", "Framed press", "Framed release 0,0", "Framed click",
                   "Fader press", "Fader release 0,0", "Fader click"}));
    EXPECT_EQ(
        errors,
        (Log{"tap Under: the press at the centre of \"Under\" lands on \"Fader\" of the canvas \"Overlay\" instead",
             "tap Unseen: nothing at the centre of \"Unseen\" takes the press"}));
}

TEST_F(TapVerb, OfObjectsOfOneNameTapsTheOneAPressReaches) {
    // a screen over another, each with a button of the same name: the one on top is pressed
    Canvas& lobby = testing::AddCanvas(engine, "Lobby", 0);
    testing::AddElement(engine, lobby.transform(), "Shop", &log, {0, 0}, {0.5f, 0.5f});
    Canvas& map = testing::AddCanvas(engine, "Map", 1);
    // Covers the Lobby's Shop exactly. Taking the first Shop created would press Tile, whereas the
    // Map's own Shop lies free in the lower-right quarter.
    testing::AddElement(engine, map.transform(), "Tile", &log, {0, 0}, {0.5f, 0.5f});
    testing::AddElement(engine, map.transform(), "Shop", &log, {0.5f, 0}, {1, 0.5f});
    // the first of a name hidden, the second shown
    testing::AddElement(engine, lobby.transform(), "Back", &log).SetActive(false);
    testing::AddElement(engine, map.transform(), "Back", &log, {0.5f, 0.5f}, {1, 1});

    Run("0 tap Shop\n0 tap Back\n");

    EXPECT_EQ(errors, Log{});
    EXPECT_EQ(log,
              (Log{"Shop press", "Shop release 0,0", "Shop click", "Back press", "Back release 0,0", "Back click"}));
    // The log holds only names, so it cannot tell one Back from the other; the position is the
    // centre of the one shown on the Map canvas.
    EXPECT_EQ(engine.input.pointerPosition(), glm::vec2(300, 200));
}

}  // namespace
}  // namespace engine
