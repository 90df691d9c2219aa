#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/physics/pose_cache.h"

namespace engine_test {
namespace {

void ExpectSameFrame(const engine::WorldFrame& got, const engine::WorldFrame& want, int index) {
    // the same products in the same order: equal to the bit, not just close
    EXPECT_TRUE(got.matrix == want.matrix) << "transform " << index;
    EXPECT_TRUE(got.rotation == want.rotation) << "transform " << index;
    EXPECT_TRUE(got.scale == want.scale) << "transform " << index;
}

// A tree of turned, scaled and moved transforms, large enough that the cache grows while it is read.
TEST(PoseCache, GivesTheTransformsOwnWorldFramesAndForgetsThemOnClear) {
    engine::Engine eng;
    std::vector<engine::Transform*> all;
    for (int i = 0; i < 300; ++i) {
        engine::Transform& t = eng.CreateObject("t").transform();
        if (i > 0) t.SetParent(all[static_cast<size_t>((i - 1) / 3)], false);
        const float f = static_cast<float>(i);
        t.localPosition = {f * 0.1f, 1.0f - f * 0.01f, 0.5f};
        t.localRotation = glm::angleAxis(0.3f + f * 0.07f, glm::normalize(glm::vec3(1.0f, f, 2.0f)));
        t.localScale = {1.0f + f * 0.001f, 0.9f, 1.1f};
        all.push_back(&t);
    }
    engine::PoseCache cache;
    for (int pass = 0; pass < 2; ++pass) {
        // leaves first, so parents are filled in on the way up
        for (int i = static_cast<int>(all.size()) - 1; i >= 0; --i)
            ExpectSameFrame(cache.Of(*all[static_cast<size_t>(i)]), engine::FrameOf(*all[static_cast<size_t>(i)]), i);
        all[1]->localPosition.x += 3.0f;
        all[1]->localRotation = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
        cache.Clear();
    }
}

}  // namespace
}  // namespace engine_test
