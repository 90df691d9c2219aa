/*
 * Feeds browser-style touch, mouse, wheel and key events to a WebInputMapper and reads back what
 * the engine's Input reports. The mapper queues into the Input it was built with, and the events
 * show up after the next BeginFrame, so each test sends a batch, begins a frame and then looks.
 * One finger or the main mouse button holds the single pointer from press to release, and whatever
 * else arrives meanwhile is dropped.
 */
#include "engine/host/web/events/web_input_mapper.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::Input;
using engine::KeyCode;
using engine::PointerPhase;
using engine::WebInputMapper;

// The defaulted comparison is exact on floats, so the tests use positions that scale to whole
// numbers.
struct Seen {
    PointerPhase phase;
    float x, y;
    bool operator==(const Seen&) const = default;
};

// Begins a frame and returns its pointer events in order, so each call shows just what arrived
// since the frame before.
std::vector<Seen> Frame(Input& input) {
    input.BeginFrame();
    std::vector<Seen> out;
    for (const auto& e : input.pointerEvents()) out.push_back({e.phase, e.position.x, e.position.y});
    return out;
}

TEST(WebInputMapper, FirstFingerIsThePointerInCanvasPixels) {
    Input input;
    WebInputMapper m(input);
    // Positions lose the canvas corner first and are then scaled: page point 210, 24 becomes (210
    // - 200) * 3 = 30 and (24 - 4) * 3 = 60.
    m.SetPlacement({200, 4}, 3.0f);  // a canvas in a column in the middle of a wide page
    m.TouchStart(5, {210, 24});
    m.TouchStart(6, {300, 104});  // a second finger: ignored until the first lifts
    m.TouchMove(6, {310, 114});
    m.TouchMove(5, {212, 34});
    m.TouchEnd(6, {310, 114});
    m.TouchEnd(5, {212, 35});
    m.TouchMove(5, {250, 54});  // after release: nothing
    EXPECT_EQ(Frame(input),
              (std::vector<Seen>{
                  {PointerPhase::Press, 30, 60}, {PointerPhase::Move, 36, 90}, {PointerPhase::Release, 36, 93}}));
    m.TouchStart(6, {201, 5});  // any finger may own it once it is free
    EXPECT_EQ(Frame(input), (std::vector<Seen>{{PointerPhase::Press, 3, 3}}));
}

TEST(WebInputMapper, MouseAndTouchDoNotShareThePointer) {
    Input input;
    WebInputMapper m(input);
    m.MouseMove({1, 1});     // hovering is no drag
    m.MouseDown(2, {1, 1});  // only the main button presses
    m.MouseDown(0, {4, 4});
    // The mouse is holding the pointer, so neither this touch nor its end may show up or cut the
    // drag short.
    m.TouchStart(1, {9, 9});
    m.TouchEnd(1, {9, 9});
    m.MouseMove({5, 6});
    m.MouseUp(0, {5, 6});
    EXPECT_EQ(
        Frame(input),
        (std::vector<Seen>{{PointerPhase::Press, 4, 4}, {PointerPhase::Move, 5, 6}, {PointerPhase::Release, 5, 6}}));
    // The other way round: the finger is still down, so the mouse's press and release are both
    // dropped.
    m.TouchStart(1, {2, 2});
    m.MouseDown(0, {7, 7});
    m.MouseUp(0, {7, 7});
    EXPECT_EQ(Frame(input), (std::vector<Seen>{{PointerPhase::Press, 2, 2}}));
}

TEST(WebInputMapper, WheelDeltasBecomeNotchesInEveryMode) {
    Input input;
    WebInputMapper m(input);
    m.Wheel(-100.0, 0);  // pixels: one notch up
    // Three lines make a notch, so this is -2; with the +1 from the pixels the frame reads -1. A
    // page counts as -3.
    m.Wheel(6.0, 1);     // lines: two notches down
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.wheel(), -1.0f);
    m.Wheel(1.0, 2);  // a page down
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.wheel(), -3.0f);
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.wheel(), 0.0f) << "a turn counts in one frame only";
}

TEST(WebInputMapper, KeysByPositionWithRepeatsAndStrayReleasesDropped) {
    struct Case {
        const char* code;
        std::optional<KeyCode> key;
    } cases[] = {
        {"KeyW", KeyCode::W},
        {"KeyZ", KeyCode::Z},
        {"Digit1", KeyCode::Alpha1},
        {"ArrowUp", KeyCode::UpArrow},
        {"ArrowLeft", KeyCode::LeftArrow},
        {"Enter", KeyCode::Return},
        {"NumpadEnter", KeyCode::Return},
        {"Escape", KeyCode::Escape},
        {"Space", KeyCode::Space},
        {"F5", std::nullopt},
        {"Keyw", std::nullopt},
        {"ShiftLeft", KeyCode::LeftShift},
        {"ControlRight", KeyCode::RightControl},
        {"MetaLeft", KeyCode::LeftCommand},
        {"AltLeft", std::nullopt},
    };
    // Codes are matched exactly, case included, so "Keyw" gives nothing although "KeyW" does.
    for (const auto& c : cases) EXPECT_EQ(engine::MapDomKey(c.code), c.key) << c.code;

    Input input;
    WebInputMapper m(input);
    EXPECT_FALSE(m.Key("F5", true, false));    // the browser keeps its own keys
    // The result says whether the game claims the key, not whether an event was queued: this stray
    // release and the repeat below both return true.
    EXPECT_TRUE(m.Key("KeyA", false, false));  // released without a press here: not passed on
    EXPECT_TRUE(m.Key("ArrowUp", true, false));
    EXPECT_TRUE(m.Key("ArrowUp", true, true));
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::UpArrow));
    EXPECT_FALSE(input.GetKeyUp(KeyCode::A));
    m.Key("ArrowUp", false, false);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::UpArrow));
}

TEST(WebInputMapper, LosingThePageReleasesWhatIsHeld) {
    Input input;
    WebInputMapper m(input);
    m.SetPlacement({0, 0}, 2.0f);
    m.TouchStart(1, {10, 10});
    m.TouchMove(1, {20, 10});
    m.Key("KeyD", true, false);
    Frame(input);
    m.ReleaseAll();
    // The release is placed where the finger was last seen, 20, 10 scaled by 2, since losing the
    // page brings no position of its own.
    EXPECT_EQ(Frame(input), (std::vector<Seen>{{PointerPhase::Release, 40, 20}}));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::D));
    m.TouchEnd(1, {20, 10});  // the browser's late word on it changes nothing
    m.ReleaseAll();
    EXPECT_TRUE(Frame(input).empty());
    EXPECT_FALSE(input.GetKey(KeyCode::D));
}

}  // namespace
