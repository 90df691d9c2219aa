// A whole level played by keys through the headless runner.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

// Down, left past the coin (the bot slides up out of the runner's way), then up into the
// bot, which cannot slide down into the runner: the first level, as it teaches.
TEST(LevelRun, ThreeSwipesWinTheFirstLevel) {
    const testing_support::TempDir dir;
    std::ofstream(dir / "play.txt") << "3 signal btn_play\n"
                                       "5 axis Vertical -1\n7 axis Vertical 0\n"
                                       "35 axis Horizontal -1\n37 axis Horizontal 0\n"
                                       "70 axis Vertical 1\n72 axis Vertical 0\n";
    auto run = testing_support::RunTagalong("--headless --frames 150 --save " + dir.Arg("save.json") + " --script " +
                                            dir.Arg("play.txt"));
    EXPECT_EQ(run.status, 0);
    const auto play = run.out.find("FSM.Go States.SPlay");
    const auto move = run.out.find("log: Debug:    Move(False)");
    const auto win = run.out.find("log: Info:    FSM.Go States.SResult");
    ASSERT_NE(win, std::string::npos) << run.out;
    EXPECT_LT(play, move);
    EXPECT_LT(move, win);
    EXPECT_EQ(run.out.find("error: "), std::string::npos) << run.out;
}

}  // namespace
