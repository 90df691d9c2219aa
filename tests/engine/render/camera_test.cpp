/*
 * Checks that main camera lookup needs both the tag and an enabled component, and that aspect is
 * read from the current screen size.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"

namespace engine_test {
namespace {

using engine::Camera;

TEST(Camera, MainIsTheFirstEnabledTaggedCameraAndAspectFollowsTheScreen) {
    engine::Engine eng;
    EXPECT_EQ(Camera::main(eng), nullptr);
    eng.CreateObject("side").AddComponent<Camera>();
    // Made before the valid one, so a lookup that ignored the enabled flag would return it.
    engine::SceneObject& off = eng.CreateObject("off");
    off.SetTag("MainCamera");
    off.AddComponent<Camera>().SetEnabled(false);
    engine::SceneObject& top = eng.CreateObject("top");
    top.SetTag("MainCamera");
    Camera& cam = top.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(eng), &cam);
    eng.screen.width = 720;
    eng.screen.height = 1440;
    EXPECT_FLOAT_EQ(cam.aspect(), 0.5f);
}

}  // namespace
}  // namespace engine_test
