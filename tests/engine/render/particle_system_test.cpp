/*
 * Checks burst emission, movement and stopping of particle systems, using a parent system with one
 * child. Play and Stop pass to the child unless told otherwise, and frames then move the
 * particles. Counts are exact because the systems emit in bursts, while directions and shades are
 * checked only by length or range.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/particle_system.h"

namespace engine_test {
namespace {

using engine::ParticleSystem;

struct Blood {
    ParticleSystem* main;
    ParticleSystem* child;
};

// The child has gravity and a different burst count, so the tests can tell the two systems apart.
Blood MakeBlood(engine::Engine& eng) {
    engine::SceneObject& o = eng.CreateObject("blood");
    o.transform().localPosition = {1, 2, 3};
    auto& main = o.AddComponent<ParticleSystem>();
    auto& child = eng.CreateObject("drops", &o.transform()).AddComponent<ParticleSystem>();
    main.burstCount = 12;
    child.burstCount = 5;
    child.gravity = 1.0f;
    // Wakes both systems before a test plays them, without moving time on.
    eng.Frame(0.0f);
    return {&main, &child};
}

TEST(ParticleSystem, PlayBurstsWithChildrenAndParticlesMove) {
    engine::Engine eng;
    Blood b = MakeBlood(eng);
    b.main->Play();
    EXPECT_TRUE(b.main->isPlaying());
    EXPECT_TRUE(b.child->isPlaying());
    ASSERT_EQ(b.main->particles().size(), 12u);
    ASSERT_EQ(b.child->particles().size(), 5u);
    EXPECT_EQ(b.main->particles()[0].position, glm::vec3(1, 2, 3));
    float fallFrom = b.child->particles()[0].velocity.y;
    eng.Frame(0.1f);
    const auto& p = b.main->particles()[0];
    EXPECT_NEAR(glm::length(p.position - glm::vec3(1, 2, 3)), 0.5f, 1e-4f);  // speed 5
    // One step of 0.1 s at gravity 1 takes 9.81 * 0.1 = 0.981 off the vertical speed.
    EXPECT_NEAR(b.child->particles()[0].velocity.y, fallFrom - 0.981f, 1e-4f);
    // a cycle that does not loop ends when its particles have died
    for (int i = 0; i < 20; ++i) eng.Frame(0.1f);
    // By now 21 frames of 0.1 s, about 2.1 s, have passed.
    EXPECT_FALSE(b.main->isPlaying());
    EXPECT_TRUE(b.main->particles().empty());
}

TEST(ParticleSystem, StopAndClearEndsEveryLiveParticleAtOnce) {
    engine::Engine eng;
    Blood b = MakeBlood(eng);
    // false keeps the child out of it, so the next Play is the child's first.
    b.main->Play(false);
    EXPECT_FALSE(b.child->isPlaying());
    b.main->Play();
    EXPECT_EQ(b.main->particles().size(), 24u);  // playing again bursts again
    // The first flag includes children, the second clears live particles.
    b.main->Stop(true, false);
    EXPECT_FALSE(b.main->isPlaying());
    eng.Frame(0.1f);
    EXPECT_EQ(b.main->particles().size(), 24u);  // stopped, not cleared: they fly on
    b.main->Stop(true, true);
    EXPECT_TRUE(b.main->particles().empty());
    EXPECT_TRUE(b.child->particles().empty());
    EXPECT_FALSE(b.child->isPlaying());
}

TEST(ParticleSystem, AFountainOnlyRisesAndJitteredShadesAreTintsOfItsColour) {
    engine::Engine eng;
    Blood b = MakeBlood(eng);
    // Many particles make it very likely that the shades cover the range, which the last check
    // relies on.
    b.main->burstCount = 200;
    b.main->upward = true;
    b.main->colorJitter = 0.6f;
    b.main->color = {0.2f, 0.4f, 1.0f, 0.5f};
    b.main->Play(false);
    float palest = 0.0f;
    for (const auto& p : b.main->particles()) {
        EXPECT_GE(p.velocity.y, 0.0f);
        // towards white by at most the jitter: the same hue, as pale as 0.6 of the way
        const float k = (p.color.r - 0.2f) / 0.8f;
        EXPECT_GE(k, 0.0f);
        EXPECT_LE(k, 0.6f + 1e-5f);
        // The same share k must hold in each channel. With k = 0.5, red goes from 0.2 to 0.6 and
        // green from 0.4 to 0.7, while blue is already full.
        EXPECT_NEAR(p.color.g, 0.4f + 0.6f * k, 1e-5f);
        EXPECT_EQ(p.color.b, 1.0f);
        EXPECT_EQ(p.color.a, 0.5f);
        palest = std::max(palest, k);
    }
    EXPECT_GT(palest, 0.5f) << "shades spread over the range";
}

}  // namespace
}  // namespace engine_test
