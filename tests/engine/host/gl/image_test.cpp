// CPU sides of the renderer: images, the 2D batcher's runs and the shader dialects.
#include <gtest/gtest.h>

#include "engine/host/gl/batcher.h"
#include "engine/host/gl/capture.h"
#include "engine/host/gl/shader.h"
#include "engine/host/gl/texture.h"
#include "engine/host/gl/texture_cache.h"

namespace {

using namespace engine::gl;

TEST(Images, TheCheckerAlternatesAndFlippingSwapsRows) {
    // The image is 4 pixels on each side with squares of 2 pixels, so (0, 0) and (1, 1) share a
    // square and (2, 0) is in the next one.
    Image img = CheckerImage(4, 2, {255, 0, 0, 255}, {0, 0, 255, 255});
    auto red = [&](int x, int y) { return img.rgba[static_cast<size_t>(y * 4 + x) * 4] == 255; };
    EXPECT_TRUE(red(0, 0) && red(1, 1) && red(3, 3) && red(2, 2));
    EXPECT_FALSE(red(2, 0) || red(0, 2) || red(3, 1));
    // Each row has its own value, so a flip that mixed up rows or bytes would show. With three
    // rows the middle one stays in place.
    Image rows{1, 3, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}};
    FlipRows(rows);
    EXPECT_EQ(rows.rgba, (std::vector<std::uint8_t>{3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1}));
}

TEST(Images, TheStarHasFivePointsOneStraightUp) {
    Image star = StarImage(64);
    // The point (0, 0.8) becomes column 32, row 6, since rows count down from the top. Coordinates
    // must stay below 1 in x and above -1 in y, or the index leaves the image.
    auto alpha = [&](float x, float y) {  // from the centre, y up, in half sizes
        const auto px = static_cast<size_t>((x + 1.0f) * 32.0f), py = static_cast<size_t>((1.0f - y) * 32.0f);
        return star.rgba[(py * 64 + px) * 4 + 3];
    };
    EXPECT_EQ(alpha(0.0f, 0.0f), 255);
    EXPECT_EQ(alpha(0.0f, 0.8f), 255) << "the top point";
    EXPECT_EQ(alpha(0.0f, -0.8f), 0) << "a notch below, between the two lower points";
    EXPECT_EQ(alpha(0.9f, 0.9f), 0);
    EXPECT_EQ(alpha(-0.9f, -0.9f), 0);
}

TEST(Batcher2D, QuadsShareADrawUntilTheTextureChanges) {
    Batcher2D b;
    glm::vec4 white(1.0f);
    b.Quad(1, {0, 0}, {10, 10}, {0, 0}, {1, 1}, white);
    b.Quad(1, {10, 0}, {20, 10}, {0, 0}, {1, 1}, white);
    b.Quad(2, {0, 0}, {5, 5}, {0, 0}, {1, 1}, white);
    // The texture is the same as in the first run, but joining that run would draw this quad
    // before the one with texture 2. It opens a third run instead, at vertex 18: three quads of
    // six vertices come before it.
    b.Quad(1, {0, 0}, {5, 5}, {0, 0}, {1, 1}, {1, 0, 0, 0.5f});
    ASSERT_EQ(b.runs().size(), 3u) << "draw order is kept over fewer calls";
    EXPECT_EQ(b.runs()[0].count, 12u);
    EXPECT_EQ(b.runs()[2].first, 18u);
    EXPECT_EQ(b.vertices().size(), 24u);
    EXPECT_EQ(b.vertices()[18].color, glm::vec4(1, 0, 0, 0.5f));
    // The third vertex of a quad is the corner opposite its first.
    EXPECT_EQ(b.vertices()[2].position, glm::vec2(10, 10));
}

TEST(Shaders, TheVersionLineFitsTheDialect) {
    EXPECT_EQ(VersionedSource(Dialect::Desktop330, "void main() {}"), "#version 330 core\nvoid main() {}");
    std::string web = VersionedSource(Dialect::WebEs300, "void main() {}");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // GLSL ES needs the version line first.
    EXPECT_EQ(web.rfind("#version 300 es\nprecision highp float;\n", 0), 0u);
    EXPECT_NE(web.find("void main() {}"), std::string::npos);
}

}  // namespace
