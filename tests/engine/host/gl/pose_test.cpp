// Figures' procedural motion and the font sizes text is drawn from.
#include "engine/host/gl/pose.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/host/gl/figures.h"
#include "engine/host/gl/font_set.h"
#include "engine/render/animator.h"

namespace {

using namespace engine::gl;

TEST(FigurePose, IdleBreathesInPlaceWhileWalkAndRunBounceAndLeanForward) {
    for (float t : {0.0f, 0.13f, 0.4f, 1.1f}) {
        FigurePose idle = StatePose("Idle", t), walk = StatePose("Walk", t), run = StatePose("Run", t);
        EXPECT_EQ(idle.lift, 0.0f);
        EXPECT_EQ(idle.lean, 0.0f);
        EXPECT_NEAR(idle.squash, 1.0f, 0.05f);
        EXPECT_GT(walk.lean, 0.0f) << "the top tips towards the way it goes";
        EXPECT_GT(run.lean, walk.lean);
        EXPECT_GE(walk.lift, 0.0f) << "never below the floor";
    }
    EXPECT_GT(StatePose("Walk", 0.15f).lift, 0.05f) << "up between steps";
    EXPECT_EQ(StatePose("Walk", 0.0f).lift, 0.0f) << "down at a landing";
    // A state name without a motion of its own gives the rest pose: no lift and a squash of
    // exactly 1.
    FigurePose still = StatePose("Dance", 0.7f);
    EXPECT_EQ(still.lift, 0.0f);
    EXPECT_EQ(still.squash, 1.0f);
}

TEST(FigurePose, AnimatorsCrossFadeAndADisabledOneHoldsStill) {
    engine::Engine engine;
    auto& anim = engine.CreateObject("Bot").AddComponent<engine::Animator>();
    anim.states = {"Idle", "Run"};
    engine.Frame(0.2f);
    anim.CrossFade("Run", 0.1f);
    // Half of the fade: 0.05 s of 0.1 s gives the weight 0.5 used in the expected blend.
    engine.Frame(0.05f);
    const FigurePose half = AnimatorPose(&anim);
    // Each state is sampled at its own clock, so the expected pose needs two times rather than a
    // shared one.
    const FigurePose expected =
        Blend(StatePose("Idle", anim.previousTime()), StatePose("Run", anim.currentTime()), 0.5f);
    EXPECT_NEAR(anim.blendWeight(), 0.5f, 1e-4f);
    EXPECT_NEAR(half.lean, expected.lean, 1e-5f);
    EXPECT_NEAR(half.lift, expected.lift, 1e-5f);

    // With the 0.05 s before, this outlasts the 0.1 s fade, so the pose held below is not a mix in
    // progress.
    engine.Frame(0.2f);
    anim.SetEnabled(false);  // knocked out
    const FigurePose frozen = AnimatorPose(&anim);
    // A clock still running would be 0.16 s further on after these frames, while the comparisons
    // below are exact.
    engine.Frame(0.07f);
    engine.Frame(0.09f);
    EXPECT_EQ(AnimatorPose(&anim).lift, frozen.lift);
    EXPECT_EQ(AnimatorPose(&anim).squash, frozen.squash);
    EXPECT_EQ(AnimatorPose(nullptr).lean, 0.0f);
}

TEST(Figures, RunnerAndBotAreAboutOneCellTallAndTheirBodiesTakeTheMaterialColour) {
    for (const char* name : {"runner", "bot"}) {
        const FigureKind* kind = FindFigure(name);
        ASSERT_NE(kind, nullptr) << name;
        // Both start at the wrong end, so a figure without parts fails the checks after the loop.
        float top = 0.0f, bottom = 1.0f;
        for (const FigurePart& p : kind->parts) {
            // In a glm matrix [3][1] is the part's height and [1][1] its vertical scale: a capsule
            // at 0.3 scaled by 0.5 spans 0.3 ± 0.3, from 0 to 0.6. A part's tilt is not taken into
            // account.
            const float half = p.shape == PartShape::Capsule ? 0.6f : 0.5f;
            top = std::max(top, p.local[3][1] + half * p.local[1][1]);
            bottom = std::min(bottom, p.local[3][1] - half * p.local[1][1]);
        }
        EXPECT_NEAR(top, 1.0f, 0.1f) << name;
        EXPECT_NEAR(bottom, 0.0f, 0.03f) << name << " stands on y = 0";
    }
    EXPECT_EQ(FindFigure("cube"), nullptr);
    const glm::vec4 grey{0.5f, 0.5f, 0.5f, 1.0f};
    EXPECT_EQ(ToneColor(PartTone::Body, grey), grey);
    EXPECT_LT(ToneColor(PartTone::Dark, grey).r, 0.5f);
}

TEST(FontSet, EverySizeIsDrawnFromAnAtlasAtMostAQuarterLarger) {
    for (float px : {12.0f, 13.0f, 20.0f, 35.0f, 56.0f, 99.0f, 170.0f}) {
        // For 20 px the atlas may measure from 19.5 to 25.5; the half pixel leaves room for
        // rounding.
        EXPECT_GE(FontSet::BakeSizeFor(px), px - 0.5f) << px;
        EXPECT_LE(FontSet::BakeSizeFor(px), px * 1.25f + 0.5f) << px;
    }
    // Below the smallest atlas the quarter limit gives way: it would allow 3 px no more than 4.25.
    EXPECT_EQ(FontSet::BakeSizeFor(3.0f), 12.0f);
}

}  // namespace
