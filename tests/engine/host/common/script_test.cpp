/*
 * Tests the two readers of what a run is told to do: scripts of timed commands and the
 * command-line options. Parsing a script yields commands with a frame, a line and an action, and
 * the actions take effect only when they are called with a host holding the engine. Bad input must
 * raise the reader's own exception type, for scripts with the line at fault.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/host/common/options.h"
#include "engine/host/common/script.h"

namespace {

TEST(Script, ReadsCommandsSkippingBlanksAndComments) {
    engine::ScriptVerbs verbs;
    auto cmds = engine::ParseScript("# a swipe\n\n0 press 10 20\r\n0 move 10 40\n3 release 10 60\n5 key-up R\n", verbs);
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].frame, 0);
    EXPECT_EQ(cmds[3].frame, 5);
    EXPECT_EQ(cmds[3].line, 6);

    engine::Engine e;
    std::ostringstream out;
    engine::ScriptHost host{e, out};
    cmds[0].action(host);
    cmds[1].action(host);
    // The actions put the pointer events in; they are read as this frame's events once the frame
    // has begun. Press and move share frame 0, so two are expected, in script order.
    e.input.BeginFrame();
    ASSERT_EQ(e.input.pointerEvents().size(), 2u);
    EXPECT_EQ(e.input.pointerEvents()[1].position, glm::vec2(10, 40));
}

TEST(Script, BadLinesNameTheirLine) {
    struct Case {
        const char* text;
        int line;
        const char* what;
    };
    const Case cases[] = {
        {"0 jump\n", 1, "unknown verb \"jump\""},
        {"\n# c\n0 press 1\n", 3, "press: expected 2 argument(s), got 1"},
        {"0 press 1 y\n", 1, "press: bad number for Y: \"y\""},
        {"x press 1 2\n", 1, "bad whole number for FRAME"},
        {"5 quit\n2 quit\n", 2, "frame 2 comes after frame 5"},
        {"0 key-down Hyper\n", 1, "key-down: unknown key \"Hyper\""},
        {"0 axis Horizontal much\n", 1, "axis: bad number for VALUE"},
        {"-1 quit\n", 1, "FRAME must be 0 or more"},
        {"7\n", 1, "expected \"FRAME VERB ARGS"},
    };
    engine::ScriptVerbs verbs;
    for (const auto& c : cases) {
        try {
            engine::ParseScript(c.text, verbs);
            // Reaching this means that the bad text was accepted. It records a failure without
            // stopping, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const engine::ScriptError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
        }
    }
}

TEST(RunOptions, DefaultsAndErrors) {
    // The frame rate and count are left out here, so the checks below see their defaults, 60 and
    // 600. The safe area is x, y, width and height: from 100 down to 1800 on a screen 1920 high.
    auto o = engine::ParseRunOptions({"--headless", "--screen", "1080x1920", "--safe-area", "0,100,1080,1700"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.fps, 60);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.width, 1080);
    ASSERT_TRUE(o.safeArea.has_value());
    EXPECT_EQ(o.safeArea->height, 1700);
    EXPECT_EQ(engine::ParseRunOptions({"--screen", "16384x1"}).width, 16384) << "the largest side taken";
    EXPECT_TRUE(engine::ParseRunOptions({"--safe-area", "-5,-5,10000,10000"}).safeArea) << "clipped to the screen";
    // A single pixel in the last corner of a 390x844 screen still counts. The area comes before
    // the screen here, so it has to be judged once both are known.
    EXPECT_TRUE(engine::ParseRunOptions({"--safe-area", "389,843,1,1", "--screen", "390x844"}).safeArea);
    EXPECT_FALSE(o.date) << "the clock's date unless given";
    // 2024 is a leap year and has this day; the same day in 2023 is among the bad ones below.
    EXPECT_EQ(engine::ParseRunOptions({"--date", "2024-02-29"}).date, (engine::CivilDate{2024, 2, 29}));
    // An area must keep some part on the screen: x 390 starts just past a width of 390, and y -100
    // with height 100 ends at 0, so both leave nothing. 3222222220 is more than a signed 32-bit
    // integer holds, and 16385 is one above the largest side.
    for (auto bad : std::vector<std::vector<std::string>>{{"--fps", "0"},
                                                          {"--fps"},
                                                          {"--screen", "720"},
                                                          {"--screen", "axb"},
                                                          {"--screen", "10000x3222222220"},
                                                          {"--screen", "1x100000000"},
                                                          {"--screen", "16385x640"},
                                                          {"--dpi", "-3"},
                                                          {"--safe-area", "1,2,3"},
                                                          {"--safe-area", "0,0,0,0"},
                                                          {"--safe-area", "0,0,390,0"},
                                                          {"--screen", "390x844", "--safe-area", "390,0,10,10"},
                                                          {"--safe-area", "0,-100,720,100", "--screen", "720x1280"},
                                                          {"--safe-area", "-10,0,10,1280"},
                                                          {"--frames", "-1"},
                                                          {"--date", "2023-02-29"},
                                                          {"--date", "24-02-01"},
                                                          {"--wat"}}) {
        EXPECT_THROW(engine::ParseRunOptions(bad), engine::UsageError) << bad[0];
    }
}

}  // namespace
