// The flow driven through the headless runner, as a player's session would go.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::RunTagalong;

// The flow's own lines: the screens' components trace what they show between them.
std::string FlowLines(const std::string& out) {
    // Drops the lines that the screens' components write and ends each kept line with a newline.
    // The flow's lines become neighbours, which the expected texts of several lines depend on.
    std::istringstream in(out);
    std::string kept, line;
    while (std::getline(in, line))
        if (line.find(" (KestrelTools.") == std::string::npos) kept += line + "\n";
    return kept;
}

// Runs the program twice as separate processes on one save file, so only what reached the disk can
// pass from the first run to the second.
TEST(FlowRun, AWinIsSavedAndTheNextRunStartsThere) {
    const testing_support::TempDir dir;
    // Each script line gives a frame, a verb and its arguments. The coin comes before the win
    // because the win is what banks it, and the last dump waits two frames after the result is
    // closed so that the next level is in play.
    std::ofstream(dir / "win.txt") << "3 dump level_title total_coins\n"
                                      "4 signal btn_play\n"
                                      "5 signal get_coin\n"
                                      "6 signal win\n"
                                      "7 signal result_ok\n"
                                      "9 dump level_title total_coins skip_lobby never_set\n";
    const std::string save = dir.Arg("save.json");
    auto first = RunTagalong("--headless --frames 10 --save " + save + " --script " + dir.Arg("win.txt"));
    ASSERT_EQ(first.status, 0);
    first.out = FlowLines(first.out);
    // Each text must be found whole, so it also fixes the order of the lines inside it.
    for (const char* line : {"log: Info:    FSM.Go States.SInit\nlog: Info:    FSM.Go States.SLoad\n",
                             "log: Info:    FSM.Go States.SLobby\ndata: level_title = LEVEL 0\ndata: total_coins = 0\n",
                             "warning: Trace:    Signal win\nlog: Info:    FSM.Go States.SResult\n",
                             "log: Info:    FSM.Go States.SPlay\ndata: level_title = LEVEL 1\ndata: total_coins = 1\n"
                             "data: skip_lobby = True\ndata: never_set = (none)\n"})
        EXPECT_NE(first.out.find(line), std::string::npos) << line << "\n---\n" << first.out;

    // The same save now shows level 1 and one coin in the lobby at frame 3, within a run of four
    // frames.
    std::ofstream(dir / "again.txt") << "3 dump level_title total_coins\n";
    auto second = RunTagalong("--headless --frames 4 --save " + save + " --script " + dir.Arg("again.txt"));
    second.out = FlowLines(second.out);
    EXPECT_NE(second.out.find("data: level_title = LEVEL 1\ndata: total_coins = 1\n"), std::string::npos) << second.out;
    // The first run ended with skip_lobby set, yet the lobby comes up here, so that flag does not
    // pass to the next run.
    EXPECT_NE(second.out.find("FSM.Go States.SLobby"), std::string::npos) << "a new run shows the lobby again";
}

}  // namespace
