// The longest shipped level, every piece on it, in the headless runner, as a player plays it: swipes by arrow key
// 0.05 to 0.8 s apart, each made as soon as the runner has arrived. With the bots' plans
// shown or not ("settings_plans"), the same seed and keys leave the same cells after every
// move: the plan drawn as the board settles takes the numbers the swipe would have.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::RunTagalong;

struct Played {
    int status;
    std::string data;  // the "data:" lines, in order
    std::string out;
};

Played PlayLevel59(const std::string& plans, const std::string& script) {
    const testing_support::TempDir dir;
    std::ofstream(dir / "save.json") << R"({"prefs_data": "{\"level\":58,\"coins\":0}", "settings_plans": ")" << plans
                                     << R"("})";
    std::ofstream(dir / "play.txt") << script;
    const auto run =
        RunTagalong("--headless --frames 900 --save " + dir.Arg("save.json") + " --script " + dir.Arg("play.txt"));
    std::string data;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("data: ", 0) == 0) data += line.substr(6) + "\n";
    return {run.status, data, run.out};
}

TEST(ShownPlanRun, LevelFiftyNinePlaysTheSameWithThePlansShownOrNotAndNoSwipeIsLost) {
    std::string script = "3 key-down Return\n4 key-up Return\n40 dump level_display moves_left\n";
    // left two cells and turned up three by the arrow: the runner has arrived 0.5 s after the
    // move, while bots may slide on; a swipe then is the next move
    script += "50 key-down LeftArrow\n52 key-up LeftArrow\n81 key-down RightArrow\n83 key-up RightArrow\n";
    script += "84 dump moves_left\n";
    const char* keys[] = {"RightArrow", "DownArrow", "LeftArrow", "UpArrow"};
    int frame = 120;
    for (int i = 0; i < 16; ++i) {
        const int gap = (i * 37) % 46 + 3;  // 3 to 48 frames
        script += std::to_string(frame) + " key-down " + keys[i % 4] + "\n" + std::to_string(frame + 2) + " key-up " +
            keys[i % 4] + "\n";
        frame += gap;
        script += std::to_string(frame) + " dump bot_cells moves_left bots_left\n";
        ++frame;
    }
    ASSERT_LT(frame, 900);
    const Played shown = PlayLevel59("on", script), classic = PlayLevel59("off", script);
    ASSERT_EQ(shown.status, 0) << shown.out;
    EXPECT_EQ(shown.out.find("error: "), std::string::npos) << shown.out;
    EXPECT_EQ(shown.data.rfind("level_display = LEVEL 59\nmoves_left = 18\nmoves_left = 16\n", 0), 0u) << shown.data;
    EXPECT_EQ(shown.data, classic.data);
}

}  // namespace
