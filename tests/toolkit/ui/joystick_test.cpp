/*
 * Feeds pointer events to an on-screen stick and checks the signals that reach the state machine.
 * A press starts at zero, each drag adds its movement in inches times the sensitivity, and the sum
 * is cut to length 1 before it is stored and sent; the release adds its own last movement. Tests
 * give inches and convert them to pixels with the screen's density.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "tests/toolkit/ui/ui_fixture.h"
#include "toolkit/ui/z_joystick.h"

namespace ui_test {
namespace {

using KestrelTools::Controls::ZJoystick;

class JoystickTest : public UiTest {
protected:
    JoystickTest() {
        engine.screen.dpi = 100.0f;
        auto& o = Ui("Joystick", &Ui("Canvas"));
        stick = &Add<ZJoystick>(o);
    }
    // Drags given in inches; the release carries the last step.
    void Gesture(const std::vector<glm::vec2>& inches, float sensitivity = 1.0f) {
        stick->sensitivity = sensitivity;
        stick->OnPointerPress({});
        // Stops before the last step, which the release carries. Writing i + 1 < size() instead of
        // i < size() - 1 keeps an empty list from wrapping round to a huge count.
        for (size_t i = 0; i + 1 < inches.size(); ++i) Drag(inches[i]);
        engine::PointerEventData e;
        e.delta = inches.empty() ? glm::vec2(0.0f) : inches.back() * engine.screen.dpi;
        stick->OnPointerRelease(e);
    }
    void Drag(glm::vec2 inches) {
        engine::PointerEventData e;
        e.delta = inches * engine.screen.dpi;
        stick->OnPointerDrag(e);
    }
    ZJoystick* stick = nullptr;
};

TEST_F(JoystickTest, ReleaseValueIsTheClampedAccumulatorOfEveryStep) {
    const glm::vec2 r{0.25f, 0.0f};
    struct Case {
        const char* name;
        std::vector<glm::vec2> steps;  // inches; the last comes with the release
        float sensitivity;
        glm::vec2 release;
    };
    // The cut sum is what later steps build on. In "three right, half back" it stands at 1 after
    // both long drags, and two steps of -0.25 bring it to 0.5; an uncut sum of 2.5 would still
    // give 1. On the diagonal, (3, 4) is scaled to (0.6, 0.8), so the direction stays.
    const std::vector<Case> cases = {
        {"tap", {}, 1.0f, {0.0f, 0.0f}},
        {"tap with a little release movement", {{0.1f, 0.0f}}, 1.0f, {0.1f, 0.0f}},
        {"two inches right", {r, r, r, r, r, r, r, r}, 1.0f, {1.0f, 0.0f}},
        {"three right, half back", {{1.5f, 0}, {1.5f, 0}, {-0.25f, 0}, {-0.25f, 0}}, 1.0f, {0.5f, 0.0f}},
        {"half right, half back", {{0.5f, 0}, {-0.5f, 0}}, 1.0f, {0.0f, 0.0f}},
        {"sensitivity doubles", {{0.2f, 0}, {0.1f, 0}}, 2.0f, {0.6f, 0.0f}},
        {"sensitivity zero", {{3.0f, 0}, {-1.0f, 2.0f}}, 0.0f, {0.0f, 0.0f}},
        {"diagonal keeps its direction", {{3.0f, 4.0f}, {0.3f, 0.4f}}, 1.0f, {0.6f, 0.8f}},
        {"up is positive y", {{0.0f, 0.4f}}, 1.0f, {0.0f, 0.4f}},
    };
    auto& rec = Record();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rec.joystick.clear();
        Gesture(c.steps, c.sensitivity);
        // One press, one move for each step but the last, and one release make steps + 1 signals.
        // With no steps there are still a press and a release, hence the extra 1.
        ASSERT_EQ(rec.joystick.size(), c.steps.size() + 1 + (c.steps.empty() ? 1 : 0));
        EXPECT_EQ(rec.joystick.front(), (JoystickSignal{{0.0f, 0.0f}, JoystickState::Press}));
        const JoystickSignal& last = rec.joystick.back();
        EXPECT_EQ(last.state, JoystickState::Release);
        EXPECT_NEAR(last.value.x, c.release.x, 1e-5f);
        EXPECT_NEAR(last.value.y, c.release.y, 1e-5f);
        for (const auto& s : rec.joystick) EXPECT_LE(std::hypot(s.value.x, s.value.y), 1.0f + 1e-6f);
        for (size_t i = 1; i + 1 < rec.joystick.size(); ++i) EXPECT_EQ(rec.joystick[i].state, JoystickState::Move);
    }
}

TEST_F(JoystickTest, MoveValuesGrowToTheLimitAndStayThere) {
    auto& rec = Record();
    stick->OnPointerPress({});
    for (int i = 0; i < 8; ++i) Drag({0.25f, 0.0f});
    std::vector<float> xs;
    for (size_t i = 1; i < rec.joystick.size(); ++i) xs.push_back(rec.joystick[i].value.x);
    // Four quarter inches reach the limit. Drags beyond it still send a signal each, with the
    // value unchanged.
    EXPECT_EQ(xs, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(JoystickTest, ASecondFingerResetsTheSharedAccumulator) {
    auto& rec = Record();
    stick->OnPointerPress({});
    Drag({0.5f, 0.0f});
    stick->OnPointerPress({});  // second finger
    Drag({0.0f, 0.25f});
    // The signals so far are press, move, press, move. The second press discards the 0.5, so the
    // next drag gives (0, 0.25) and not (0.5, 0.25).
    EXPECT_EQ(rec.joystick[2], (JoystickSignal{{0.0f, 0.0f}, JoystickState::Press}));
    EXPECT_EQ(rec.joystick[3], (JoystickSignal{{0.0f, 0.25f}, JoystickState::Move}));
    EXPECT_EQ(stick->value(), rec.joystick[3]) << "the value stays in the component";
}

TEST_F(JoystickTest, SignalsOutsideAJoystickStateAreOnlyReportedAndTheValueStillMoves) {
    // Leaves the machine without a state, so no handler takes the signals and the logged state
    // name is blank.
    Game::Fsm().Go(nullptr);
    stick->OnPointerPress({});
    Drag({0.5f, 0.0f});
    EXPECT_TRUE(Logged("warning: Trace:    State  has no handler for Joystick Move (0.5, 0.0)"));
    EXPECT_EQ(stick->value().value, glm::vec2(0.5f, 0.0f));
}

TEST_F(JoystickTest, NoReportedDensityFallsBackToAPhonesBaselineOnce) {
    // Changed after the stick was created, which works because density is read when a drag is
    // handled.
    engine.screen.dpi = 0.0f;
    auto& rec = Record();
    stick->OnPointerPress({});
    for (int i = 0; i < 2; ++i) {
        engine::PointerEventData e;
        e.delta = {40.0f, 0.0f};
        stick->OnPointerDrag(e);
    }
    // Both drags, 80 pixels together, are divided by the fallback density. The check relies on
    // that density being at least 80, or the limit of 1 would cut the sum.
    EXPECT_FLOAT_EQ(rec.joystick.back().value.x, 80.0f / ZJoystick::kFallbackDpi);
    int warnings = 0;
    for (const auto& l : lines) warnings += l.find("reports no density") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace ui_test
