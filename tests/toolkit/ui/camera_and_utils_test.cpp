/*
 * Steps cameras and scene helpers through frames and checks where objects end up. A camera takes
 * its target either as a transform under "camera_target" or through "camera_state", whose text
 * names another key that holds the transform; link components fill such keys. The follower closes
 * part of the gap each frame on scaled time, while the mover finishes an eased one-second move on
 * real time. The remaining tests cover level placement, the frame rate display and objects kept
 * across scene loads.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/scene_file.h"
#include "engine/ui/immediate_gui.h"
#include "tests/toolkit/ui/ui_fixture.h"
#include "toolkit/ui/camera_binders.h"
#include "toolkit/ui/scene_utils.h"
#include "toolkit/ui/z_fps_counter.h"

namespace ui_test {
namespace {

using namespace KestrelTools::Utils;
using TransformRef = engine::Ref<engine::Transform>;

class CameraTest : public UiTest {
protected:
    // The target is both moved and turned a quarter turn, so a camera that copied only its
    // position or only its rotation would be noticed.
    CameraTest() {
        target = &engine.CreateObject("Target").transform();
        target->localPosition = {10.0f, 0.0f, 0.0f};
        target->localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    }
    engine::Transform* target = nullptr;
};

TEST_F(CameraTest, FollowerCoversFivePercentAFrameAtSixtyFramesASecond) {
    auto& cam = engine.CreateObject("Camera");
    Add<ZBindCameraFollow>(cam);
    Frames(1);
    Data().Set<TransformRef>("camera_target", TransformRef(target));
    Frames(1);
    // Each frame closes 5 % of the remaining distance: 10 × 0.05 = 0.5 after the first. After 60
    // frames about 10 × 0.95^60 = 0.46 is left, so the camera nears the target without quite
    // arriving.
    EXPECT_NEAR(cam.transform().position().x, 0.5f, 1e-4f);
    Frames(59);
    EXPECT_NEAR(cam.transform().position().x / 10.0f, 1.0f - std::pow(0.95f, 60.0f), 1e-4f);  // about 95.4 %
    EXPECT_NEAR(cam.transform().position().x, 9.539f, 1e-3f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped; 1 would mean equal.
    EXPECT_GT(std::abs(glm::dot(cam.transform().rotation(), target->rotation())), 0.999f);
}

TEST_F(CameraTest, FollowerStandsStillAtTimeScaleZeroAndIgnoresDestroyedTargets) {
    auto& cam = engine.CreateObject("Camera");
    Add<ZBindCameraFollow>(cam, [&](ZBindCameraFollow& f) { f.targetTransform = target; });
    engine.time.timeScale = 0.0f;
    Frames(30);
    EXPECT_EQ(cam.transform().position(), glm::vec3(0.0f));
    engine.time.timeScale = 1.0f;

    auto& doomed = engine.CreateObject("Doomed");
    doomed.transform().localPosition = {-50, 0, 0};
    TransformRef gone(&doomed.transform());
    engine.Destroy(doomed);
    Frames(1);
    // The referenced object is already destroyed, so this write must not replace the working
    // target. Had it done so, the camera would not pass x = 9 on its way to 10.
    Data().Set<TransformRef>("camera_target", gone);
    Frames(60);
    EXPECT_GT(cam.transform().position().x, 9.0f) << "still on its old target";
}

TEST_F(CameraTest, StateKeyRetargetsBothAndAKeyWithoutATransformHoldsStill) {
    auto& follow = engine.CreateObject("Follow");
    Add<ZBindCameraFollow>(follow);
    auto& mover = engine.CreateObject("Mover");
    mover.transform().localPosition = {0, 5, 0};
    Add<ZBindCameraPos>(mover);
    Frames(1);
    Add<ZLinkComponent>(engine.CreateObject("Link"), [&](ZLinkComponent& l) {
        l.key = "cam_side";
        l.value = target;
    });
    // Two lookups happen here: the state's text leads to the key "cam_side", under which the link
    // stored the target's transform.
    Data().Set<std::string>("camera_state", "cam_side");
    Seconds(0.5f);
    // Halfway through, 1 - 0.5³ = 0.875 of the path is done: x is near 8.75 and y near 0.625. The
    // tolerances leave room for a frame more or less.
    const float c = 1.0f - 0.125f;  // CubicOut(0.5)
    EXPECT_NEAR(mover.transform().position().x, 10.0f * c, 0.2f);
    EXPECT_NEAR(mover.transform().position().y, 5.0f * (1.0f - c), 0.1f);
    Seconds(0.55f);
    EXPECT_EQ(mover.transform().position(), target->position()) << "exactly on the target after 1 s";
    EXPECT_EQ(mover.transform().rotation(), target->rotation());
    EXPECT_GT(follow.transform().position().x, 9.0f);

    // Two ways to have no transform: a key holding another type and a key never written. The
    // follower still had a small gap to close, so standing still shows that it let go of its old
    // target.
    Data().Set<int>("not_a_transform", 3);
    for (const char* key : {"never_stored", "not_a_transform"}) {
        Data().Set<std::string>("camera_state", key);
        const glm::vec3 before = follow.transform().position();
        const glm::vec3 moverBefore = mover.transform().position();
        Seconds(1.1f);
        EXPECT_EQ(follow.transform().position(), before) << key;
        EXPECT_EQ(mover.transform().position(), moverBefore) << key;
    }
}

TEST_F(CameraTest, MoverCompletesOnRealTimeWhilePaused) {
    auto& mover = engine.CreateObject("Mover");
    Add<ZBindCameraPos>(mover);
    Frames(1);
    // Scaled time stands still from here on; a move that ran on it would not progress, however
    // many frames pass.
    engine.time.timeScale = 0.0f;
    Data().Set<TransformRef>("camera_target", TransformRef(target));
    Seconds(1.05f);
    EXPECT_EQ(mover.transform().position(), target->position());
}

TEST_F(CameraTest, LaterLinkWithTheSameKeyReplacesTheEarlier) {
    auto& other = engine.CreateObject("Other").transform();
    // Both links write the same key, so the order of this loop decides that the other transform
    // remains.
    for (engine::Transform* t : {target, &other})
        Add<ZLinkComponent>(engine.CreateObject("Link"), [&](ZLinkComponent& l) {
            l.key = "cam";
            l.value = t;
        });
    EXPECT_EQ(Data().Get<TransformRef>("cam", nullptr).get(), &other);
}

class UtilsTest : public UiTest {};

TEST_F(UtilsTest, LevelTemplateIndexCyclesFromTheNextLevel) {
    struct Case {
        int level, count, index;
    };
    // The index is level + 1 modulo count, kept non-negative: 7 gives 8 mod 3 = 2, and -3 gives 1,
    // where the % operator alone would give -2.
    for (const auto& c : std::vector<Case>{{0, 3, 1}, {1, 3, 2}, {2, 3, 0}, {7, 3, 2}, {-1, 3, 0}, {-3, 3, 1}})
        EXPECT_EQ(ZLevelPrefabLoader::IndexFor(c.level, c.count), c.index) << c.level;
}

TEST_F(UtilsTest, LevelTemplateIsPlacedUnparentedAndAnEmptyListIsReported) {
    for (const char* name : {"A", "B"})
        WriteContent(
            std::string("templates/") + name + ".json",
            std::string(R"({"object": {"name": "Level)") + name + R"(", "transform": {"position": [1, 2, 3]}}})");
    // Has to be set before the loader is added, because the level is already placed when Add
    // returns. Level 0 with two templates selects index 1, which is LevelB.
    Game::Prefs().level = 0;
    auto& holder = engine.CreateObject("Holder");
    Add<ZLevelPrefabLoader>(holder, [&](ZLevelPrefabLoader& l) {
        l.levels = {engine::LoadTemplate(engine, "templates/A"), engine::LoadTemplate(engine, "templates/B")};
    });
    auto* placed = engine.FindObject("LevelB");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform().parent(), nullptr);
    EXPECT_EQ(placed->transform().position(), glm::vec3(1, 2, 3));

    Add<ZLevelPrefabLoader>(engine.CreateObject("Empty"));
    EXPECT_TRUE(LoggedContaining("Empty (KestrelTools.Utils.ZLevelPrefabLoader): no level templates to place"));
}

TEST_F(UtilsTest, FrameRateIsTheTruncatedInverseOfUnscaledTime) {
    auto& counter = Add<ZFpsCounter>(engine.CreateObject("Fps"));
    engine.time.timeScale = 0.0f;
    struct Case {
        float dt;
        int fps;
    };
    // The fraction is cut, not rounded: 1 / 0.021 = 47.6 shows 47, and the float nearest to 1/60
    // lies slightly above it, giving 59. A frame of zero length keeps the previous number, so the
    // last case depends on the one before.
    for (const auto& c : std::vector<Case>{{0.02f, 50}, {0.021f, 47}, {1.0f / 60.0f, 59}, {0.0f, 59}}) {
        engine.Frame(c.dt);
        EXPECT_EQ(counter.fps(), c.fps) << c.dt;
    }
    const auto& labels = engine.Service<engine::ImmediateGui>().labels();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back().text, "59");
    EXPECT_EQ(labels.back().color, glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(labels.back().rect.x, 16.0f);
    EXPECT_EQ(labels.back().rect.y, 96.0f);
}

TEST_F(UtilsTest, MarkedObjectSurvivesSceneLoads) {
    auto& keep = engine.CreateObject("Keep");
    Add<ZSetDdou>(keep);
    // The unmarked object proves that the unload really removes things.
    engine.CreateObject("Drop");
    UnloadScene();
    EXPECT_NE(engine.FindObject("Keep"), nullptr);
    EXPECT_EQ(engine.FindObject("Drop"), nullptr);
}

}  // namespace
}  // namespace ui_test
