/*
 * Checks how a window is narrowed to an upright column and how a safe area is cut down to it. Of
 * works out the column from the window's size, and Clip then moves a window rectangle into the
 * column's own coordinates.
 */
#include "engine/host/sdl/portrait_column.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::PortraitColumn;
using engine::ScreenRect;

TEST(PortraitColumn, ALandscapeWindowDrawsAnUprightColumnInTheMiddle) {
    struct Case {
        int width, height;
        int x, columnWidth;
    };
    // A window wider than high gets 9/16 of its height, rounded down and centred: 720 gives 405,
    // and (1280 - 405) / 2 gives 437. At 1000 x 1 the width would round to 0, so it is held at 1.
    const std::vector<Case> cases{
        {390, 844, 0, 390},      // a phone: all of it
        {768, 1024, 0, 768},     // 3:4, still portrait: all of it
        {800, 800, 0, 800},      // square
        {1280, 720, 437, 405},   // 16:9 full screen
        {1920, 1080, 656, 607},  // the same, more pixels
        {1000, 1, 499, 1},       // squeezed flat: still a pixel
    };
    for (const Case& c : cases) {
        const PortraitColumn col = PortraitColumn::Of(c.width, c.height);
        EXPECT_EQ(col.x, c.x) << c.width << "x" << c.height;
        EXPECT_EQ(col.width, c.columnWidth) << c.width << "x" << c.height;
        EXPECT_EQ(col.height, c.height) << c.width << "x" << c.height;
    }
}

TEST(PortraitColumn, TheSafeAreaIsTheColumnsShareCountedFromItsCorner) {
    const PortraitColumn col = PortraitColumn::Of(1280, 720);  // x 437, 405 wide
    struct Case {
        const char* what;
        ScreenRect area, expected;
    };
    // The column spans 437 to 842. An area from 500 to 1280 therefore starts at 500 - 437 = 63 and
    // is cut to 842 - 500 = 342. One that ends at 300 misses the column and gets width 0 at x 0,
    // not a negative width. A notch at the top shortens the height and leaves y at 0, so y counts
    // from the bottom.
    const std::vector<Case> cases{
        {"the whole window", {0, 0, 1280, 720}, {0, 0, 405, 720}},
        {"a notch along the top", {0, 0, 1280, 680}, {0, 0, 405, 680}},
        {"a notch on the left, beside the column", {100, 0, 1180, 720}, {0, 0, 405, 720}},
        {"a margin reaching into it", {500, 20, 780, 700}, {63, 20, 342, 700}},
        {"nothing of it", {0, 0, 300, 720}, {0, 0, 0, 720}},
    };
    for (const Case& c : cases) {
        const ScreenRect r = col.Clip(c.area);
        EXPECT_EQ(r.x, c.expected.x) << c.what;
        EXPECT_EQ(r.y, c.expected.y) << c.what;
        EXPECT_EQ(r.width, c.expected.width) << c.what;
        EXPECT_EQ(r.height, c.expected.height) << c.what;
    }
}

}  // namespace
