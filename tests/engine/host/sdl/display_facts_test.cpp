/*
 * Resolves each display report three times and checks the values and the number of logged lines.
 * An absent, zero or negative value is replaced and costs one line of its own: {0, nullopt} gives
 * 60 Hz, density 320 and two lines, {75, nullopt} only one.
 */
#include "engine/host/sdl/display_facts.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(DisplayFacts, GapsAreFilledWithSixtyHertzAndTheConfiguredDensityLoggedOnce) {
    struct Case {
        engine::DisplayReport report;
        int refresh;
        float dpi;
        size_t lines;
    };
    const std::vector<Case> cases = {
        {{0, std::nullopt}, 60, 320.0f, 2},
        {{144, 96.0f}, 144, 96.0f, 0},
        {{-1, 0.0f}, 60, 320.0f, 2},  // a negative rate or a zero density is no report either
        {{75, std::nullopt}, 75, 320.0f, 1},
    };
    for (const Case& c : cases) {
        engine::Console console;
        std::vector<std::string> lines;
        console.SetSink([&](const engine::ConsoleEntry& e) { lines.push_back(e.text); });
        // Shared by the three calls, because what was already logged is remembered per OnceLog.
        engine::OnceLog once(console);
        for (int again = 0; again < 3; ++again) {
            engine::DisplayFacts f = engine::ResolveDisplay(c.report, 320.0f, once);
            EXPECT_EQ(f.refreshRate, c.refresh);
            EXPECT_EQ(f.dpi, c.dpi);
        }
        EXPECT_EQ(lines.size(), c.lines) << "each fallback is logged once, however often it is met";
    }
}

}  // namespace
