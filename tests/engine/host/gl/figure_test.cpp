// Figures and their motion as content files: the shipped ones, and what a bad file gets.
#include "engine/host/gl/figure_library.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/animator.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/paths.h"

namespace {

using namespace engine::gl;

// Reads the real content folder, so these tests fail on a bad edit to a shipped figure or pose as
// well as on a fault in the code that loads it.
class Shipped : public testing_support::EngineTest {
protected:
    Shipped() { engine.resources.SetRoot(testing_support::ContentDir()); }
    FigureLibrary library;
};

TEST_F(Shipped, FiguresStandAboutOneCellTallOnTheFloorAndOnlyTheirBodiesAreTextured) {
    for (const char* name : {"figures/Runner", "figures/Bot"}) {
        const Figure& figure = library.FigureNamed(engine, name);
        // Compares addresses: being handed the fallback itself would mean the file was not used,
        // and the measurements below would describe the wrong figure.
        ASSERT_NE(&figure, &FallbackFigure()) << name;
        float top = 0.0f, bottom = 1.0f;
        int textured = 0;
        for (const FigurePart& p : figure.parts) {
            // Half the height of the mesh before scaling. Matrix columns come first, so
            // local[3][1] is the part's height and local[1][1] its vertical scale, as long as it
            // is not tilted about x or z. A capsule at 0.5 with a scale of 0.5 reaches 0.6 * 0.5 =
            // 0.3 each way, from 0.2 to 0.8.
            const float half = p.mesh == Primitive::Capsule ? 0.6f : 0.5f;
            top = std::max(top, p.local[3][1] + half * p.local[1][1]);
            bottom = std::min(bottom, p.local[3][1] - half * p.local[1][1]);
            // Adds 1 for each part with a textured tone, so two parts sharing that tone would
            // count as 2 and fail the check below.
            textured += figure.tones[p.tone].textured;
        }
        EXPECT_NEAR(top, 1.0f, 0.1f) << name;
        EXPECT_NEAR(bottom, 0.0f, 0.03f) << name << " stands on y = 0";
        EXPECT_EQ(textured, 1) << name << ": the face and trim are plain";
    }
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(Shipped, IdleBreathesInPlaceWhileWalkAndRunBounceAndLeanForward) {
    // The references are held while further poses are loaded, so the library must not move a pose
    // it has already handed out.
    const Pose &idle = library.PoseOf(engine, "Idle"), &walk = library.PoseOf(engine, "Walk"),
               &run = library.PoseOf(engine, "Run");
    for (float t : {0.0f, 0.13f, 0.4f, 1.1f}) {
        EXPECT_EQ(idle.At(t).lift, 0.0f);
        EXPECT_EQ(idle.At(t).lean, 0.0f);
        EXPECT_NEAR(idle.At(t).squash, 1.0f, 0.05f);
        EXPECT_GT(walk.At(t).lean, 0.0f) << "the top tips towards the way it goes";
        EXPECT_GT(run.At(t).lean, walk.At(t).lean);
        EXPECT_GE(walk.At(t).lift, 0.0f) << "never below the floor";
    }
    EXPECT_GT(walk.At(0.15f).lift, 0.05f) << "up between steps";
    EXPECT_EQ(walk.At(0.0f).lift, 0.0f) << "down at a landing";
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(Shipped, AnimatorsCrossFadeAndADisabledOneHoldsStill) {
    auto& anim = engine.CreateObject("Figure").AddComponent<engine::Animator>();
    anim.states = {"Idle", "Run"};
    engine.Frame(0.2f);
    // The next frame lasts 0.05 s, half of this 0.1 s fade, which gives the blend weight of 0.5
    // expected below.
    anim.CrossFade("Run", 0.1f);
    engine.Frame(0.05f);
    const FigurePose half = library.AnimatorPose(engine, &anim);
    // Each state is sampled at its own clock: the one fading out at previousTime, the one fading
    // in at currentTime. The weight is written as 0.5 rather than read from the animator, so a
    // wrong weight cannot cancel out on both sides.
    const FigurePose expected = Blend(library.PoseOf(engine, "Idle").At(anim.previousTime()),
                                      library.PoseOf(engine, "Run").At(anim.currentTime()), 0.5f);
    EXPECT_NEAR(anim.blendWeight(), 0.5f, 1e-4f);
    EXPECT_NEAR(half.lean, expected.lean, 1e-5f);
    EXPECT_NEAR(half.lift, expected.lift, 1e-5f);

    // Together with the 0.05 s before it this goes past the 0.1 s fade, so the pose frozen next is
    // Run with no Idle left in it.
    engine.Frame(0.2f);
    anim.SetEnabled(false);  // knocked out
    const FigurePose frozen = library.AnimatorPose(engine, &anim);
    // These frames add 0.16 s that must not reach the pose of a disabled animator.
    engine.Frame(0.07f);
    engine.Frame(0.09f);
    EXPECT_EQ(library.AnimatorPose(engine, &anim).lift, frozen.lift);
    EXPECT_EQ(library.AnimatorPose(engine, &anim).squash, frozen.squash);
    // A figure without an animator is allowed and gets an upright pose.
    EXPECT_EQ(library.AnimatorPose(engine, nullptr).lean, 0.0f);
}

// Starts with an empty library for each test and reads files the test writes itself, so a name
// already loaded elsewhere cannot hide an error.
class Files : public testing_support::EngineTest {
protected:
    FigureLibrary library;
};

TEST_F(Files, ADesignersFigureAndPoseAreReadAsWritten) {
    // The sphere leaves out position, rotation and scale, so these are optional; the tones leave
    // out fields too.
    WriteContent("figures/Ghost.json", R"({"shadowRadius": 0.25,
        "tones": {"skin": {"toward": [1, 1, 1], "amount": 0.5, "shade": 0.5}, "coat": {"textured": true}},
        "parts": [{"mesh": "cube", "tone": "coat", "position": [0, 0.5, 0], "rotation": [0, 90, 0], "scale": [2, 1, 1]},
                  {"mesh": "sphere", "tone": "skin"}]})");
    WriteContent("poses/Float.json", R"({"lift": {"base": 0.2, "wave": "sine", "amplitude": 0.1, "period": 2}})");
    const Figure& ghost = library.FigureNamed(engine, "figures/Ghost");
    ASSERT_EQ(ghost.parts.size(), 2u);
    EXPECT_EQ(ghost.shadowRadius, 0.25f);
    EXPECT_EQ(ghost.parts[0].mesh, Primitive::Cube);
    EXPECT_TRUE(ghost.tones[ghost.parts[0].tone].textured);
    // A column of the matrix is where that axis of the part ends up. A quarter turn about y takes
    // z to +x, so column 2 is (1, 0, 0), and x to -z, so column 0 with its scale of 2 is (0, 0,
    // -2).
    EXPECT_NEAR(ghost.parts[0].local[2][0], 1.0f, 1e-6f) << "turned a quarter about y, its depth lies along x";
    EXPECT_NEAR(ghost.parts[0].local[0][2], -2.0f, 1e-6f) << "and its doubled width along -z";
    EXPECT_EQ(ghost.parts[0].local[3][1], 0.5f);
    // The colour first moves towards white by the amount and is then multiplied by the shade. Red
    // goes from 0.2 to 0.6 to 0.3, blue from 0.6 to 0.8 to 0.4; shading first would give a red of
    // 0.55.
    const glm::vec4 skin = ghost.tones[ghost.parts[1].tone].Of({0.2f, 0.4f, 0.6f, 0.5f});
    EXPECT_NEAR(skin.r, 0.3f, 1e-6f);
    EXPECT_NEAR(skin.b, 0.4f, 1e-6f);
    EXPECT_EQ(skin.a, 0.5f) << "the material's alpha, so a fading figure fades whole";
    const Pose& float_ = library.PoseOf(engine, "Float");
    // At 0.5 s a sine with a period of 2 s is a quarter of the way round and at its peak, so the
    // lift is 0.2 + 0.1 * 1 = 0.3.
    EXPECT_NEAR(float_.At(0.5f).lift, 0.3f, 1e-6f);
    // A channel the file leaves out keeps its resting value, which for squash is 1 and not 0.
    EXPECT_EQ(float_.At(0.5f).squash, 1.0f);
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(Files, ABadFileIsNamedWithItsPlaceOnceAndDrawsAsTheFallback) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        const char* error;
    };
    // Each text breaks one rule, and the message must give the place as a path into the JSON. The
    // Tone row has its error in the second part, so an index stuck at 0 would be noticed.
    const Case figures[] = {
        {"Missing", nullptr, "figures/Missing.json: figure not found; drawn as a capsule"},
        {"Syntax", "{\"parts\": [", "figures/Syntax.json: invalid JSON: parse error at line 1"},
        {"NoParts", "{\"tones\": {}}", "figures/NoParts.json: parts: expected a list of parts"},
        {"Mesh", R"({"tones": {"a": {}}, "parts": [{"mesh": "cone", "tone": "a"}]})",
         "figures/Mesh.json: parts[0].mesh: expected \"cube\", \"plane\", \"sphere\" or \"capsule\""},
        {"Tone", R"({"tones": {"a": {}}, "parts": [{"mesh": "cube", "tone": "a"}, {"mesh": "cube", "tone": "b"}]})",
         "figures/Tone.json: parts[1].tone: no tone named \"b\" in \"tones\""},
        {"Field", R"({"tones": {"a": {"colour": [1, 0, 0]}}, "parts": []})",
         "figures/Field.json: tones.a: unknown field \"colour\""},
        {"Number", R"({"tones": {"a": {}}, "parts": [{"mesh": "cube", "tone": "a", "scale": [1, 2]}]})",
         "figures/Number.json: parts[0].scale: expected a list of 3 numbers"},
    };
    for (const Case& c : figures) {
        // Emptied for each case so that the count below covers this file alone.
        lines.clear();
        if (c.text) WriteContent(std::string("figures/") + c.name + ".json", c.text);
        const std::string name = std::string("figures/") + c.name;
        const Figure& drawn = library.FigureNamed(engine, name);
        // Asked for again on purpose: a failed load has to be remembered, or each drawn frame
        // would read the file and report it anew.
        library.FigureNamed(engine, name);
        // A single part also shows that nothing of the bad file was kept where the counts differ:
        // Tone lists two parts and Field none.
        ASSERT_EQ(drawn.parts.size(), 1u) << c.name;
        EXPECT_EQ(drawn.parts[0].mesh, FallbackFigure().parts[0].mesh);
        ASSERT_EQ(lines.size(), 1u) << c.name << ": one line however often it is drawn";
        EXPECT_NE(lines[0].find(c.error), std::string::npos) << lines[0];
    }
    const Case poses[] = {
        {"Missing", nullptr, "poses/Missing.json: pose not found; the state stands still"},
        {"Wave", R"({"lift": {"wave": "square"}})",
         "poses/Wave.json: lift.wave: expected \"sine\", \"cosine\" or \"hop\""},
        {"Period", R"({"squash": {"wave": "sine", "amplitude": 1, "period": 0}})",
         "poses/Period.json: squash.period: expected seconds above 0"},
        {"Channel", R"({"twist": {}})", "poses/Channel.json: twist: unknown field \"twist\""},
    };
    for (const Case& c : poses) {
        lines.clear();
        if (c.text) WriteContent(std::string("poses/") + c.name + ".json", c.text);
        // PoseOf takes the bare state name and finds the file under poses/, while FigureNamed is
        // given the path with its folder.
        const FigurePose still = library.PoseOf(engine, c.name).At(0.3f);
        library.PoseOf(engine, c.name);
        EXPECT_EQ(still.lift, 0.0f);
        // The resting values must hold even when part of the file could be read, as in the Period
        // row, whose wave and amplitude are valid.
        EXPECT_EQ(still.squash, 1.0f);
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NE(lines[0].find(c.error), std::string::npos) << lines[0];
    }
}

}  // namespace
