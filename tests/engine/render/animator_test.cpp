/*
 * Steps an engine by hand to check how an animator fades between named states. A fade switches the
 * current state at once, and frames then raise the blend weight from 0 to 1. Time reaches the
 * animator through its chosen clock, so the tests vary frame length, time scale and enabled state.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/animator.h"

namespace engine_test {
namespace {

using engine::Animator;

Animator& Figure(engine::Engine& eng) {
    engine::SceneObject& o = eng.CreateObject("runner");
    o.SetActive(false);  // fields are filled before it wakes, as a loader does
    auto& a = o.AddComponent<Animator>();
    a.states = {"Idle", "Walk"};
    o.SetActive(true);
    // A frame of no length lets the animator start in its first state without advancing time.
    eng.Frame(0.0f);
    return a;
}

TEST(Animator, CrossFadeBlendsOverItsTime) {
    engine::Engine eng;
    Animator& a = Figure(eng);
    EXPECT_EQ(a.currentState(), "Idle");
    a.CrossFade("Walk", 0.1f);
    EXPECT_EQ(a.currentState(), "Walk");
    EXPECT_EQ(a.previousState(), "Idle");
    EXPECT_FLOAT_EQ(a.blendWeight(), 0.0f);
    eng.Frame(0.05f);
    EXPECT_NEAR(a.blendWeight(), 0.5f, 1e-5f);
    eng.Frame(0.05f);
    EXPECT_FLOAT_EQ(a.blendWeight(), 1.0f);
    EXPECT_FALSE(a.inTransition());
    a.CrossFade("Walk", 0.1f);  // already there: nothing restarts
    EXPECT_FLOAT_EQ(a.blendWeight(), 1.0f);
    // With no fade time the weight is full at once, without a frame.
    a.CrossFade("Idle", 0.0f);
    EXPECT_EQ(a.currentState(), "Idle");
    EXPECT_FLOAT_EQ(a.blendWeight(), 1.0f);
}

TEST(Animator, FreezesWhenDisabledOrPausedAndRefusesUnknownStates) {
    engine::Engine eng;
    std::vector<std::string> warnings;
    eng.console.SetSink([&](const engine::ConsoleEntry& e) { warnings.push_back(e.text); });
    Animator& a = Figure(eng);
    a.CrossFade("Walk", 0.1f);
    a.SetEnabled(false);
    eng.Frame(0.05f);
    EXPECT_FLOAT_EQ(a.blendWeight(), 0.0f);
    a.SetEnabled(true);
    eng.time.timeScale = 0.0f;
    eng.Frame(0.05f);
    EXPECT_FLOAT_EQ(a.blendWeight(), 0.0f);
    // The time scale is still 0, so only the unscaled clock can advance the fade: 0.05 of 0.1 is
    // half.
    a.clock = engine::AnimatorClock::Unscaled;
    eng.Frame(0.05f);
    EXPECT_NEAR(a.blendWeight(), 0.5f, 1e-5f);

    a.CrossFade("Fly", 0.1f);
    EXPECT_EQ(a.currentState(), "Walk");
    // The earlier steps must have logged nothing, as this counts every console entry.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"Fly\""), std::string::npos);
}

}  // namespace
}  // namespace engine_test
