/*
 * Checks that equal seeds replay equal sequences, and that single values, integer ranges and unit
 * vectors keep their bounds when drawn in turn from one generator.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"

namespace {

TEST(Random, SeedReproducesTheSequence) {
    engine::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        float x = a.Value();
        EXPECT_EQ(x, b.Value());
        // One differing draw is enough; two seeds may still agree now and then.
        differs = differs || x != c.Value();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, RangesStayInBounds) {
    engine::Random r(7);
    int seen[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4000; ++i) {
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        int k = r.Range(0, 4);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 4);
        ++seen[k];
        glm::vec3 p = r.OnUnitSphere();
        ASSERT_NEAR(p.x * p.x + p.y * p.y + p.z * p.z, 1.0f, 1e-5f);
    }
    // The expected count is 1000 of 4000, so 800 leaves wide room for chance, and the fixed seed
    // makes the result repeatable.
    for (int n : seen) EXPECT_GT(n, 800) << "each of four values about a quarter of the time";
    EXPECT_EQ(r.Range(3, 3), 3) << "an empty range gives its start";
}

}  // namespace
