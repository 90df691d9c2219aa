#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/body.h"
#include "tests/engine/physics/contact_recorder.h"

namespace engine_test {
namespace {

using engine::Body;
using engine::SceneObject;

void RunFor(engine::Engine& eng, float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) eng.Frame(kStep);
}

Body& Ball(engine::Engine& eng, const std::string& name, glm::vec3 at) {
    SceneObject* o;
    AddShape<engine::SphereCollider>(eng, name, at, &o);
    return o->AddComponent<Body>();
}

TEST(Body, GravitySwitch) {
    engine::Engine eng;
    Body& b = Ball(eng, "racer", {0, 5, 0});
    b.useGravity = false;
    RunFor(eng, 1.0f);
    EXPECT_EQ(b.transform().position().y, 5.0f);
    b.useGravity = true;
    RunFor(eng, 0.5f);
    EXPECT_NEAR(b.transform().position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
}

TEST(Body, VelocityChangeIgnoresMass) {
    engine::Engine eng;
    Body& light = Ball(eng, "light", {0, 1, 0});
    Body& heavy = Ball(eng, "heavy", {5, 1, 0});
    heavy.mass = 50.0f;
    for (Body* b : {&light, &heavy}) b->AddVelocityChange({3, 20, 0});
    EXPECT_EQ(light.velocity, heavy.velocity);
    RunFor(eng, 0.5f);
    EXPECT_EQ(light.transform().position().y, heavy.transform().position().y);
    EXPECT_GT(light.transform().position().y, 5.0f);
}

// A knocked-out figure flung up and sideways lands on the floor and comes to rest on it.
TEST(Body, FallsOntoTheFloorAndComesToRest) {
    engine::Engine eng;
    Body& b = Ball(eng, "bot", {0, 0.5f, 0});
    b.AddVelocityChange({8, 30, -5});
    RunFor(eng, 10.0f);
    glm::vec3 at = b.transform().position();
    EXPECT_NEAR(at.y, 0.5f, 1e-3f);
    EXPECT_EQ(b.velocity, glm::vec3(0.0f));
    RunFor(eng, 1.0f);
    EXPECT_EQ(b.transform().position(), at);
}

// A body's shape is the colliders below it down to the next body, even a switched-off one.
TEST(Body, CarriesTheCollidersBelowItUpToTheNextBody) {
    engine::Engine eng;
    auto figure = [&](float x, bool bodyBetween) -> Body& {
        SceneObject& top = eng.CreateObject("top");
        top.transform().localPosition = {x, 5, 0};
        Body& b = top.AddComponent<Body>();
        SceneObject& mid = eng.CreateObject("mid", &top.transform());
        if (bodyBetween) mid.AddComponent<Body>().SetEnabled(false);
        SceneObject& foot = eng.CreateObject("foot", &mid.transform());
        foot.transform().localPosition = {0, -1, 0};
        foot.AddComponent<engine::SphereCollider>().radius = 0.5f;
        return b;
    };
    Body& carried = figure(0, false);
    Body& bare = figure(5, true);
    RunFor(eng, 4.0f);
    EXPECT_NEAR(carried.transform().position().y, 1.5f, 1e-3f) << "stands on its foot";
    EXPECT_NEAR(bare.transform().position().y, 0.0f, 1e-3f) << "the foot belongs to the body between";
}

// A fast body is stopped by a wall box and reports that collision, then the landing on a
// floor box once, though it stays on it.
TEST(Body, WallsStopFastBodiesAndRestingReportsOnce) {
    engine::Engine eng;
    engine::SceneObject* wall;
    AddShape<engine::BoxCollider>(eng, "wall", {3, 1, 0}, &wall).size = {1, 2, 4};
    AddShape<engine::BoxCollider>(eng, "ground", {0, -0.5f, 0}).size = {20, 1, 20};
    SceneObject* racer;
    AddShape<engine::SphereCollider>(eng, "racer", {0, 2.0f, 0}, &racer).radius = 0.25f;
    Body& b = racer->AddComponent<Body>();
    auto& log = racer->AddComponent<ContactRecorder>();
    b.velocity = {40, 0, 0};
    b.restitution = 0.0f;  // no bounce: each surface is touched once
    RunFor(eng, 3.0f);
    EXPECT_LT(b.transform().position().x, 2.5f);
    EXPECT_NEAR(b.transform().position().y, 0.25f, 1e-3f);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"collision wall", "collision ground"}));
}

}  // namespace
}  // namespace engine_test
