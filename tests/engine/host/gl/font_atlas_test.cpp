/*
 * Checks how text is measured, placed and decoded, and how a font is chosen and refused. One atlas
 * is baked from a system font and shared by the layout tests, which only read it. Measuring gives
 * the size of a text, layout turns the same text into textured quads inside a box, and the tests
 * hold the two against each other. The remaining tests need no good font: they cover files that
 * are not fonts and the choice of bake size.
 */
#include "engine/host/gl/font_atlas.h"
#include "engine/host/gl/font_set.h"

#include <cstdio>
#include <fstream>
#include <string>

#include <glm/common.hpp>

#include <gtest/gtest.h>

namespace {

using namespace engine::gl;

const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class FontAtlasTest : public ::testing::Test {
protected:
    // Baking is done once for the whole suite, not per test. The pointer is valid only between
    // this call and the matching delete below.
    static void SetUpTestSuite() { font_ = new FontAtlas(FontAtlas::FromFile(kFont)); }
    static void TearDownTestSuite() { delete font_; }
    static FontAtlas* font_;
};
FontAtlas* FontAtlasTest::font_ = nullptr;

// The box around every glyph quad.
std::pair<glm::vec2, glm::vec2> Bounds(const std::vector<GlyphQuad>& quads) {
    // The box starts inside out so that the first quad sets both corners. An empty list would
    // return it that way, so callers must pass text with visible glyphs.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& q : quads) {
        lo = glm::min(lo, q.min);
        hi = glm::max(hi, q.max);
    }
    return {lo, hi};
}

TEST_F(FontAtlasTest, TextIsMeasuredInProportionToItsSize) {
    glm::vec2 small = font_->Measure("Tagalong", 20), big = font_->Measure("Tagalong", 40);
    EXPECT_GT(small.x, 40.0f);
    EXPECT_NEAR(big.x, small.x * 2, 0.01f);
    EXPECT_NEAR(font_->Measure("ab\nc", 20).y, font_->lineHeight(20) * 2, 0.01f);
    EXPECT_NEAR(font_->Measure("ab\nabc", 20).x, font_->Measure("abc", 20).x, 0.01f) << "the widest line";
    EXPECT_EQ(font_->Measure("", 20).x, 0.0f);
    EXPECT_GT(font_->Measure("Zoë", 20).x, font_->Measure("Zo", 20).x) << "Latin-1 letters are baked";
}

TEST_F(FontAtlasTest, LayoutAlignsInsideTheBox) {
    const TextBox box{100, 50, 300, 80};
    const float width = font_->Measure("Tag", 32).x;
    auto [l0, l1] = Bounds(font_->Layout("Tag", 32, box, HAlign::Left, VAlign::Top));
    auto [c0, c1] = Bounds(font_->Layout("Tag", 32, box, HAlign::Center, VAlign::Middle));
    auto [r0, r1] = Bounds(font_->Layout("Tag", 32, box, HAlign::Right, VAlign::Bottom));
    // A few pixels are allowed because a glyph's quad need not start or end exactly where the
    // text's measured width does.
    EXPECT_NEAR(l0.x, 100, 3);
    EXPECT_NEAR(r1.x, 400, 4);
    EXPECT_NEAR((c0.x + c1.x) / 2, 250, 4);
    EXPECT_NEAR(r1.x - r0.x, l1.x - l0.x, 0.01f);
    // Here the tolerance can be tight: both layouts draw the same glyphs, so their edge offsets
    // cancel and only the shift remains, half of the width left over in the box.
    EXPECT_NEAR(c0.x - l0.x, (300 - width) / 2, 0.01f);
    EXPECT_GE(l0.y, 50);
    EXPECT_LT(l1.y, 50 + font_->lineHeight(32));
    EXPECT_LE(r1.y, 130);
    EXPECT_GT(r0.y, l0.y);
    for (const auto& q : font_->Layout("Tag", 32, box, HAlign::Left, VAlign::Top)) {
        EXPECT_LT(q.uvMin.x, q.uvMax.x);
        EXPECT_LE(q.uvMax.x, 1.0f);
    }
}

TEST_F(FontAtlasTest, SpacesTakeRoomAndUnknownOrBrokenCharactersShowAsAQuestionMark) {
    EXPECT_TRUE(font_->Layout(" ", 20, {}, HAlign::Left, VAlign::Top).empty());
    EXPECT_GT(font_->Measure("a b", 20).x, font_->Measure("ab", 20).x);
    EXPECT_NEAR(font_->Measure("\xE2\x98\x83", 20).x, font_->Measure("?", 20).x, 0.01f) << "a snowman";
    EXPECT_NEAR(font_->Measure("\xC3", 20).x, font_->Measure("?", 20).x, 0.01f) << "a cut-off sequence";
    // The bytes C3 A9 form one character, U+00E9. FF can't occur in UTF-8 and becomes the
    // replacement character U+FFFD, which the font then shows as a question mark.
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xFF"), (std::u32string{U'a', U'\u00e9', 0xFFFD}));
}

TEST(FontAtlasErrors, FilesThatAreNotFontsAreRefusedByName) {
    // The inner handler checks the message and throws the error on, because EXPECT_THROW sees only
    // its type.
    EXPECT_THROW(
        {
            try {
                FontAtlas::FromFile("/no/such/font.ttf");
            } catch (const FontError& e) {
                EXPECT_NE(std::string(e.what()).find("/no/such/font.ttf"), std::string::npos);
                throw;
            }
        },
        FontError);
    EXPECT_THROW(FontAtlas::FromMemory({'n', 'o', 'p', 'e', 0, 0, 0, 0}, "junk.ttf", 32), FontError);
    const std::string junk = ::testing::TempDir() + "junk.ttf";
    std::ofstream(junk) << "nope";
    EXPECT_THROW(FontSet{junk}, FontError) << "refused when the set is made, before any text asks for it";
    std::remove(junk.c_str());
}

TEST(FontSet, EverySizeIsDrawnFromAnAtlasAtMostAQuarterLarger) {
    for (float px : {12.0f, 13.0f, 20.0f, 35.0f, 56.0f, 99.0f, 170.0f}) {
        // The half pixel leaves room for rounding to a whole bake size. For 20 the atlas may be
        // from 19.5 to 25.5.
        EXPECT_GE(FontSet::BakeSizeFor(px), px - 0.5f) << px;
        EXPECT_LE(FontSet::BakeSizeFor(px), px * 1.25f + 0.5f) << px;
    }
    // Very small text shares the smallest atlas, 12, so the quarter limit doesn't hold below that
    // size.
    EXPECT_EQ(FontSet::BakeSizeFor(3.0f), 12.0f);
}

}  // namespace
