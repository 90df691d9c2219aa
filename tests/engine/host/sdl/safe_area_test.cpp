/*
 * Checks how a safe rectangle, given with the screen size it was measured on, becomes margins that
 * are laid onto another window and returned in drawable pixels, clipped to what is there.
 */
#include "engine/host/sdl/safe_area.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::SafeAreaMargins;
using engine::ScreenRect;

TEST(SafeAreaMargins, TheMarginsStayAsTheWindowResizesAndScaleWithItsDensity) {
    const ScreenRect phone{0, 34, 390, 763};  // 390×844 with 34 below and 47 above
    struct Case {
        const char* what;
        SafeAreaMargins margins;
        int windowW, windowH, drawableW, drawableH;
        ScreenRect expected;
    };
    // At two pixels a unit, 34 below becomes 68 and a height of 763 becomes 1526. In the last row
    // 300 below and 300 above exceed a window 500 high, so the height stops at 0 instead of -100.
    const std::vector<Case> cases{
        {"none asked", {}, 390, 844, 390, 844, {0, 0, 390, 844}},
        {"as asked", {phone, 390, 844}, 390, 844, 390, 844, phone},
        {"two pixels a unit", {phone, 390, 844}, 390, 844, 780, 1688, {0, 68, 780, 1526}},
        {"a wider window", {phone, 390, 844}, 500, 844, 500, 844, {0, 34, 500, 763}},
        {"past the edges", {{-10, -10, 500, 900}, 390, 844}, 390, 844, 390, 844, {0, 0, 390, 844}},
        {"margins over a small window", {{0, 300, 100, 300}, 100, 900}, 100, 500, 100, 500, {0, 300, 100, 0}},
    };
    for (const Case& c : cases) {
        ScreenRect r = c.margins.In(c.windowW, c.windowH, c.drawableW, c.drawableH);
        EXPECT_EQ(r.x, c.expected.x) << c.what;
        EXPECT_EQ(r.y, c.expected.y) << c.what;
        EXPECT_EQ(r.width, c.expected.width) << c.what;
        EXPECT_EQ(r.height, c.expected.height) << c.what;
    }
}

}  // namespace
