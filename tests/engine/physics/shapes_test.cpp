/*
 * Checks collision geometry against distances worked out by hand. Small builders make world-space
 * shapes directly, which go in pairs to the contact function or, with a motion, to the sweep. One
 * test instead starts from a collider in a transform hierarchy, covering the step that produces
 * such a shape.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"

namespace engine_test {
namespace {

using engine::WorldShape;

WorldShape Sphere(glm::vec3 c, float r) {
    WorldShape s;
    s.center = c;
    s.radius = r;
    return s;
}
// halfCore runs from the centre to one end of the inner segment, so the rounded caps reach a
// further r beyond it.
WorldShape Capsule(glm::vec3 c, glm::vec3 halfCore, float r) {
    WorldShape s = Sphere(c, r);
    s.kind = engine::ShapeKind::Capsule;
    s.segmentHalf = halfCore;
    return s;
}
WorldShape Box(glm::vec3 c, glm::vec3 half, float yawDegrees = 0.0f) {
    WorldShape s;
    s.kind = engine::ShapeKind::Box;
    s.center = c;
    s.half = half;
    glm::mat3 r = glm::mat3_cast(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
    // glm indexes a matrix by column, and the columns of a rotation are the turned unit axes.
    for (int i = 0; i < 3; ++i) s.axes[i] = r[i];
    return s;
}

// separation is negative on overlap, and normal points from b towards a.
struct PairCase {
    const char* what;
    WorldShape a, b;
    float separation;
    glm::vec3 normal;
};

TEST(Shapes, SeparationAndNormalPerPair) {
    const float r2 = std::sqrt(2.0f);
    // For the sphere centred inside a box, the top face is 0.2 away and the radius adds 0.5,
    // giving -0.7. The box turned by 45 degrees reaches sqrt(2) towards the other, leaving 3 -
    // sqrt(2) - 1.
    const PairCase cases[] = {
        {"spheres apart", Sphere({3, 0, 0}, 1), Sphere({0, 0, 0}, 1), 1.0f, {1, 0, 0}},
        {"spheres overlapping", Sphere({0, 1.5f, 0}, 1), Sphere({0, 0, 0}, 1), -0.5f, {0, 1, 0}},
        {"sphere by a box corner", Sphere({2, 2, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}), r2 - 0.5f, {1 / r2, 1 / r2, 0}},
        {"sphere centre inside a box", Sphere({0, 0.8f, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}), -0.7f, {0, 1, 0}},
        {"box over a sphere", Box({0, 0, 0}, {1, 1, 1}), Sphere({0, 2, 0}, 0.5f), 0.5f, {0, -1, 0}},
        {"capsule past a box edge",
         Capsule({1.25f, 1.25f, 0}, {-1.25f, 1.25f, 0}, 0.1f),
         Box({0, 0, 0}, {1, 1, 1}),
         0.5f / r2 - 0.1f,
         {1 / r2, 1 / r2, 0}},
        {"capsule cutting a box edge",
         Capsule({0.9f, 0.9f, 0}, {-0.9f, 0.9f, 0}, 0.1f),
         Box({0, 0, 0}, {1, 1, 1}),
         -0.2f,
         {1, 0, 0}},
        {"capsule beside a box", Capsule({0, 0, 3}, {2, 0, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}), 1.5f, {0, 0, 1}},
        {"crossed capsules",
         Capsule({0, 1, 0}, {2, 0, 0}, 0.5f),
         Capsule({0, 0, 0}, {0, 0, 2}, 0.25f),
         0.25f,
         {0, 1, 0}},
        {"boxes stacked", Box({0, 1.9f, 0}, {1, 1, 1}), Box({0, 0, 0}, {1, 1, 1}), -0.1f, {0, 1, 0}},
        {"turned box beside a box", Box({3, 0, 0}, {1, 1, 1}, 45.0f), Box({0, 0, 0}, {1, 1, 1}), 2.0f - r2, {1, 0, 0}},
    };
    for (const PairCase& c : cases) {
        engine::ShapeContact got = engine::Contact(c.a, c.b);
        EXPECT_NEAR(got.separation, c.separation, 1e-4f) << c.what;
        EXPECT_LT(glm::length(got.normal - c.normal), 1e-3f) << c.what;
    }
}

TEST(Shapes, CollidersFollowPositionRotationAndLossyScale) {
    engine::Engine eng;
    engine::SceneObject& parent = eng.CreateObject("parent");
    parent.transform().localScale = {2, 2, 2};
    parent.transform().localPosition = {1, 0, 0};
    parent.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    engine::SceneObject& child = eng.CreateObject("child", &parent.transform());
    child.transform().localScale = {1, 3, 1};
    auto& cap = child.AddComponent<engine::CapsuleCollider>();
    cap.center = {0, 1, 0};
    cap.radius = 0.5f;
    cap.height = 2.0f;
    WorldShape s = cap.WorldPose();
    // local y (scaled 6) turns onto world -x; the radius takes the larger across-scale (2)
    EXPECT_LT(glm::length(s.center - glm::vec3(-5, 0, 0)), 1e-4f);
    EXPECT_FLOAT_EQ(s.radius, 1.0f);
    // Half the scaled height is 2 * 6 / 2 = 6, less the radius 1 leaves 5. The absolute value
    // accepts either end of the segment.
    EXPECT_LT(glm::length(glm::abs(s.segmentHalf) - glm::vec3(5, 0, 0)), 1e-4f);
}

TEST(Shapes, SweepFindsTheFirstTouch) {
    // The shape is given where the motion ends, so the sweep starts at 10 - 20 = -10.
    WorldShape ball = Sphere({10, 0, 0}, 0.5f);
    WorldShape wall = Box({0, 0, 0}, {0.5f, 1, 1});
    auto t = engine::FirstOverlap(ball, {20, 0, 0}, wall);  // from x = -10 to 10
    ASSERT_TRUE(t.has_value());
    // Touch comes at x = -1, the wall's half width plus the radius: (-1 + 10) / 20 = 0.45.
    EXPECT_NEAR(*t, 0.45f, 1e-4f);
    // Raised by 3, the ball's underside is at 2.5, clear of the wall's top at 1.
    EXPECT_FALSE(engine::FirstOverlap(ball.Moved({0, 3, 0}), {20, 0, 0}, wall).has_value());
}

}  // namespace
}  // namespace engine_test
