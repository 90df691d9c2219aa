// A whole level played by keys through the headless runner.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/run_binary.h"

namespace {

namespace fs = std::filesystem;

TEST(LevelRun, OneSwipeUpWinsTheFirstLevel) {
    fs::path dir = fs::temp_directory_path() / ("tagalong-level-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "play.txt") << "3 signal btn_play\n"
                                       "5 axis Vertical 1\n"
                                       "8 axis Vertical 0\n";
    auto run = testing_support::RunTagalong("--headless --frames 90 --save " + (dir / "save.json").string() +
                                            " --script " + (dir / "play.txt").string());
    EXPECT_EQ(run.status, 0);
    const auto play = run.out.find("FSM.Go States.SPlay");
    const auto move = run.out.find("log: Debug:    Move(False)");
    const auto win = run.out.find("log: Info:    FSM.Go States.SResult");
    ASSERT_NE(win, std::string::npos) << run.out;
    EXPECT_LT(play, move);
    EXPECT_LT(move, win);
    EXPECT_EQ(run.out.find("error: "), std::string::npos) << run.out;
    fs::remove_all(dir);
}

}  // namespace
