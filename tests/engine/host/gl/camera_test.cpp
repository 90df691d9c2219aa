#include "engine/host/gl/camera.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include "engine/host/gl/scene_pass.h"
#include "engine/render/camera.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::gl::TiltedCamera;

glm::vec3 Ndc(const TiltedCamera& c, glm::vec3 world, float aspect = 0.5625f) {
    glm::vec4 p = engine::gl::ProjectionMatrix(c, aspect) * engine::gl::ViewMatrix(c) * glm::vec4(world, 1.0f);
    return glm::vec3(p) / p.w;
}

TEST(TiltedCamera, ForwardIsUpTheScreenRightIsRightAndTheTargetIsCentred) {
    TiltedCamera c;
    c.target = {3, 0, 7};
    glm::vec3 centre = Ndc(c, c.target);
    EXPECT_NEAR(centre.x, 0, 1e-5f);
    EXPECT_NEAR(centre.y, 0, 1e-5f);
    EXPECT_GT(centre.z, -1);
    EXPECT_LT(centre.z, 1);
    glm::vec3 ahead = Ndc(c, c.target + glm::vec3(0, 0, 1)), right = Ndc(c, c.target + glm::vec3(1, 0, 0));
    EXPECT_GT(ahead.y, centre.y);
    EXPECT_NEAR(ahead.x, 0, 1e-5f);
    EXPECT_GT(right.x, 0);
    EXPECT_NEAR(right.y, 0, 1e-5f);
    // the tilt shows height: a raised point sits higher on screen and nearer the viewer
    glm::vec3 up = Ndc(c, c.target + glm::vec3(0, 1, 0));
    EXPECT_GT(up.y, 0);
    EXPECT_LT(up.z, centre.z);
    // orthographic: the top edge is halfHeight along the view's up, whatever the distance
    const float t = glm::radians(c.tiltDegrees);
    const glm::vec3 top = c.target + glm::vec3(0, std::sin(t), std::cos(t)) * c.halfHeight;
    EXPECT_NEAR(Ndc(c, top).y, 1, 1e-5f);
    c.distance = 80;
    EXPECT_NEAR(Ndc(c, top).y, 1, 1e-5f);
}

// The game points at the screen through the scene camera (a tap's cell); the renderer
// must draw the world where the camera says it is.
class DrawnWhereTheCameraSays : public testing_support::EngineTest {};

TEST_F(DrawnWhereTheCameraSays, AsTheRendererDrawsIt) {
    engine.screen.width = 390;
    engine.screen.height = 844;
    auto& o = engine.CreateObject("Main Camera");
    o.SetTag("MainCamera");
    o.transform().localPosition = {1.5f, 20.0f, -2.0f};
    o.transform().localRotation = glm::quat(glm::radians(glm::vec3(90.0f, 0.0f, 0.0f)));
    auto& camera = o.AddComponent<engine::Camera>();
    camera.orthographicSize = 6.5f;
    const TiltedCamera view = engine::gl::ScenePass::ViewOf(engine);
    for (const glm::vec3 world :
         {glm::vec3(0, 0, 0), glm::vec3(-2, 0, 3.5f), glm::vec3(4, 1, -1), glm::vec3(1, 1.2f, 5)}) {
        const glm::vec3 ndc = Ndc(view, world, 390.0f / 844.0f);
        const glm::vec2 drawn{(ndc.x + 1) * 0.5f * 390.0f, (ndc.y + 1) * 0.5f * 844.0f};
        const glm::vec2 said = camera.WorldToScreen(world);
        EXPECT_NEAR(said.x, drawn.x, 0.01f) << world.x << "," << world.y << "," << world.z;
        EXPECT_NEAR(said.y, drawn.y, 0.01f) << world.x << "," << world.y << "," << world.z;
        const glm::vec3 back = camera.ScreenToWorldAtHeight(said, world.y);
        EXPECT_NEAR(back.x, world.x, 1e-3f);
        EXPECT_NEAR(back.z, world.z, 1e-3f);
    }
}

}  // namespace
