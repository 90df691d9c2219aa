#include "engine/host/gl/camera.h"

#include <cmath>

#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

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

}  // namespace
