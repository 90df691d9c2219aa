/*
 * Queues pointer events, runs frames and compares a log of what the elements heard. Each press
 * goes to the topmost element that accepts it, on the highest-sorted enabled canvas with an
 * enabled raycaster, and then up the hierarchy to a handler. That element keeps the pointer until
 * release. Log entries carry movement in pixels with y up, although the host reports y down.
 */
#include "engine/ui/pointer_events.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_scene.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

using testing::AddCanvas;
using testing::AddElement;
using Log = std::vector<std::string>;

// Elements write to this log by pointer, so tests clear it between steps instead of replacing it.
struct PointerFixture : testing_support::EngineTest {
    Log log;

    PointerFixture() {
        engine.screen.width = 400;
        engine.screen.height = 800;
    }
    // Host coordinates: pixels from the top-left corner.
    void Tap(glm::vec2 at) {
        // Press and release share one frame, so both must be handled in queue order and not
        // merged.
        engine.input.QueuePointer({PointerPhase::Press, at});
        engine.input.QueuePointer({PointerPhase::Release, at});
        engine.Frame(1.0f / 60);
    }
};

TEST_F(PointerFixture, TopmostShownCanvasWithARaycasterTakesThePress) {
    Canvas& high = AddCanvas(engine, "High", 5);
    AddElement(engine, high.transform(), "HighButton", &log);
    Canvas& low = AddCanvas(engine, "Low", 1);  // made later, but sorted below
    AddElement(engine, low.transform(), "LowButton", &log);
    // Sorted above the others but without a raycaster, so it must neither take the press nor block
    // it.
    Canvas& blind = AddCanvas(engine, "Blind", 9, /*raycaster=*/false);
    AddElement(engine, blind.transform(), "BlindButton", &log);

    Tap({200, 400});
    EXPECT_EQ(log, (Log{"HighButton press", "HighButton release 0,0", "HighButton click"}));

    log.clear();
    high.SetEnabled(false);
    Tap({200, 400});
    EXPECT_EQ(log, (Log{"LowButton press", "LowButton release 0,0", "LowButton click"}));

    log.clear();
    // The high canvas is still disabled and the blind one has no raycaster, so nothing is left to
    // hear the tap.
    low.object().GetComponent<GraphicRaycaster>()->SetEnabled(false);
    Tap({200, 400});
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerFixture, LastDrawnTargetWinsAndTheEventWalksUpToAHandler) {
    Canvas& canvas = AddCanvas(engine, "Canvas", 0);
    AddElement(engine, canvas.transform(), "Under", &log);
    // Anchors count from the bottom, so this covers host y from 400 to 800.
    SceneObject& panel = AddElement(engine, canvas.transform(), "Panel", &log, {0, 0}, {1, 0.5f});  // lower half
    // With no log it gets no handler, but it is still a target and is hit before its panel.
    SceneObject& icon = AddElement(engine, panel.transform(), "Icon", nullptr);  // no handler of its own
    SceneObject& veil = AddElement(engine, canvas.transform(), "Veil", nullptr);
    veil.GetComponent<Image>()->raycastTarget = false;  // drawn on top, lets pointers through

    Tap({200, 700});  // lower half (top-left origin): the icon, handled by its panel
    EXPECT_EQ(log, (Log{"Panel press", "Panel release 0,0", "Panel click"}));

    log.clear();
    Tap({200, 100});  // upper half: only the full-screen element below
    EXPECT_EQ(log, (Log{"Under press", "Under release 0,0", "Under click"}));

    log.clear();
    icon.SetActive(false);
    // Inactive objects take no pointers, so the same spot now reaches the element underneath.
    panel.SetActive(false);
    Tap({200, 700});
    EXPECT_EQ(log, (Log{"Under press", "Under release 0,0", "Under click"}));
}

TEST_F(PointerFixture, PressDragReleaseCarryPixelMovementWithYUp) {
    Canvas& canvas = AddCanvas(engine, "Canvas", 0);
    AddElement(engine, canvas.transform(), "Pad", &log);

    // Each entry holds the movement since the previous event. From (100,100) to (110,90) is 10
    // right and 10 up; the release at y 95 comes 5 below the last move, hence 0,-5. Dragging does
    // not cancel the click.
    engine.input.QueuePointer({PointerPhase::Press, {100, 100}});
    engine.input.QueuePointer({PointerPhase::Move, {110, 90}});  // right and up
    engine.Frame(1.0f / 60);
    engine.input.QueuePointer({PointerPhase::Move, {130, 90}});
    engine.Frame(1.0f / 60);
    engine.input.QueuePointer({PointerPhase::Release, {130, 95}});
    engine.Frame(1.0f / 60);
    EXPECT_EQ(log, (Log{"Pad press", "Pad drag 10,10", "Pad drag 20,0", "Pad release 0,-5", "Pad click"}));

    log.clear();
    engine.input.QueuePointer({PointerPhase::Move, {0, 0}});  // not held: no drag
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerFixture, ClickOnlyWhenReleasedOverThePressedElement) {
    Canvas& canvas = AddCanvas(engine, "Canvas", 0);
    AddElement(engine, canvas.transform(), "Top", &log, {0, 0.5f}, {1, 1});
    AddElement(engine, canvas.transform(), "Bottom", &log, {0, 0}, {1, 0.5f});

    // y 100 lies in the top element and y 700 in the bottom one. The jump of 600 down is logged as
    // -600.
    engine.input.QueuePointer({PointerPhase::Press, {200, 100}});
    engine.input.QueuePointer({PointerPhase::Move, {200, 700}});
    engine.input.QueuePointer({PointerPhase::Release, {200, 700}});
    engine.Frame(1.0f / 60);
    // the drag stays with the pressed element; the bottom one hears nothing
    EXPECT_EQ(log, (Log{"Top press", "Top drag 0,-600", "Top release 0,0"}));

    log.clear();
    // Leaving and coming back still clicks, since only the element under the release counts. The
    // way back from 700 to 110 is 590 up.
    engine.input.QueuePointer({PointerPhase::Press, {200, 100}});
    engine.input.QueuePointer({PointerPhase::Move, {200, 700}});
    engine.input.QueuePointer({PointerPhase::Move, {200, 110}});
    engine.input.QueuePointer({PointerPhase::Release, {200, 110}});
    engine.Frame(1.0f / 60);
    EXPECT_EQ(log, (Log{"Top press", "Top drag 0,-600", "Top drag 0,590", "Top release 0,0", "Top click"}));
}

}  // namespace
}  // namespace engine
