/*
 * Loads sprites by name from the test UI content and checks size, raw pixel bytes, reuse of a
 * loaded sprite, folder order and the errors reported for broken or absent images.
 */
#include "engine/render/sprite.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"
#include "tests/support/paths.h"

namespace engine {
namespace {

struct SpriteFixture : testing_support::EngineTest {
    SpriteFixture() { engine.resources.SetRoot(testing_support::UiContent()); }
};

TEST_F(SpriteFixture, LoadsOncePerNameWithItsSizeAndPixels) {
    auto red = LoadSprite(engine, "flags/Red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->name, "flags/Red");
    EXPECT_EQ(red->width, 2);
    EXPECT_EQ(red->height, 2);
    // Four bytes for each of 2 x 2 pixels makes 16, so index 15 is the last byte.
    ASSERT_EQ(red->pixels.size(), 16u);
    EXPECT_EQ(red->pixels[0], 255);   // red
    EXPECT_EQ(red->pixels[15], 128);  // alpha of the last pixel
    EXPECT_EQ(LoadSprite(engine, "flags/Red"), red);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SpriteFixture, FolderListsItsSpritesInLoaderOrderAndReportsBadOnes) {
    auto flags = LoadSprites(engine, "flags");
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_EQ(flags[0]->name, "flags/Blue");
    EXPECT_EQ(flags[1]->name, "flags/Red");
    ASSERT_EQ(Errors().size(), 1u);
    // rfind from position 0 can match only at the start, so the decoder's own detail may follow
    // this prefix.
    EXPECT_EQ(Errors()[0].rfind(testing_support::UiContent() + "/flags/Broken.png: not a readable PNG image", 0), 0u)
        << Errors()[0];

    // Drops the Broken.png error, since the check below compares the whole list.
    entries.clear();
    EXPECT_EQ(LoadSprite(engine, "flags/Missing"), nullptr);
    EXPECT_EQ(Errors(), std::vector<std::string>{testing_support::UiContent() + "/flags/Missing.png: no such sprite"});
    std::string why;
    EXPECT_EQ(DecodeSprite("GIF89a", "x", why), nullptr);
    EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace engine
