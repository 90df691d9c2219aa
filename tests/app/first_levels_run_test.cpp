// The first three shipped levels played by keys in the headless runner, as a new player
// meets them: a swipe, a coin, a budget run out and a retry; then the program starts again
// and the map shows the stars won. The swipes are those that win with the default seed.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::RunTagalong;

// One arrow key pressed and let go every `step` frames.
std::string Swipes(int frame, const std::string& keys, int step = 60) {
    std::string out;
    for (char k : keys) {
        const char* key = k == 'U' ? "UpArrow" : k == 'D' ? "DownArrow" : k == 'L' ? "LeftArrow" : "RightArrow";
        out += std::to_string(frame) + " key-down " + key + "\n" + std::to_string(frame + 2) + " key-up " + key + "\n";
        frame += step;
    }
    return out;
}

std::string Confirm(int frame) {
    return std::to_string(frame) + " key-down Return\n" + std::to_string(frame + 1) + " key-up Return\n";
}

TEST(FirstLevels, PlayedByKeysWithACoinAStarredWinALossAndARetry) {
    const testing_support::TempDir dir;
    std::ofstream(dir / "play.txt") << Confirm(3)                                                // PLAY
                                    << Swipes(30, "U") << "120 dump result_stars total_coins\n"  // level 1
                                    << Confirm(125) << Swipes(160, "U")  // level 2, over its coin
                                    << "250 dump result_stars total_coins\n"
                                    << Confirm(255)
                                    // level 3: up over the coin and back, then twice into the walls
                                    << Swipes(290, "UDLR", 30) << "490 dump message_text pending_coins\n"
                                    << Confirm(500)  // RESTART, once the bots have cheered
                                    << "530 dump level_display moves_left\n"
                                    << Swipes(540, "UR") << "690 dump result_stars total_coins\n";
    const auto run =
        RunTagalong("--headless --frames 691 --save " + dir.Arg("save.json") + " --script " + dir.Arg("play.txt"));
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out.find("error: "), std::string::npos) << run.out;
    std::string states, data;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("log: Info:    FSM.Go States.", 0) == 0) states += line.substr(28) + " ";
        if (line.rfind("data: ", 0) == 0) data += line.substr(6) + "\n";
    }
    EXPECT_EQ(states,
              "SInit SLoad SLobby SPlay SResult SLoad SLobby SPlay SResult SLoad SLobby SPlay SMessage SLoad SLobby "
              "SPlay SResult ");
    EXPECT_EQ(data,
              "result_stars = 3\ntotal_coins = 1\n"           // one swipe
              "result_stars = 3\ntotal_coins = 2\n"           // the coin on the way
              "message_text = YOU LOSE\npending_coins = 1\n"  // no move left, the coin taken
              "level_display = LEVEL 3\nmoves_left = 4\n"     // the retry
              "result_stars = 3\ntotal_coins = 3\n")          // without that coin a second time
        << run.out;

    // a new start of the program: the lobby, and the map with the stars of the three wins
    std::ofstream(dir / "map.txt") << "30 tap MapButton\n60 dump level_display map_stars map_round\n";
    const auto again =
        RunTagalong("--headless --frames 61 --save " + dir.Arg("save.json") + " --script " + dir.Arg("map.txt"));
    EXPECT_NE(again.out.find("data: level_display = LEVEL 4\ndata: map_stars = 9/"), std::string::npos) << again.out;
}

}  // namespace
