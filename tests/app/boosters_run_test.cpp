// The shop and the boosters in the headless runner, as a player uses them on level 13 with
// 40 coins: the fox bought and worn, a hint, a move undone (the board as it was, cell for
// cell, and the same swipe then makes the same move), then the level lost and continued.
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/file_text.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

// The "data:" lines' values, in order.
std::vector<std::string> Values(const std::string& out) {
    std::vector<std::string> values;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("data: ", 0) == 0) values.push_back(line.substr(6));
    return values;
}

TEST(BoostersRun, BuyWearHintUndoLoseAndContinue) {
    const testing_support::TempDir dir;
    std::ofstream(dir / "save.json") << R"({"prefs_data": "{\"level\":12,\"coins\":40}"})";
    std::string script = R"(3 tap ShopButton
40 tap Skin5
41 tap ShopAction
42 dump banked_coins shop_action_text
43 tap ShopBackButton
70 tap PlayButton
100 dump bot_cells bot_plans moves_left
101 tap HintButton
102 dump hint_swipe banked_coins
110 key-down UpArrow
112 key-up UpArrow
170 dump bot_cells bot_plans moves_left
171 tap UndoButton
172 dump bot_cells bot_plans moves_left
180 key-down UpArrow
182 key-up UpArrow
240 dump bot_cells bot_plans moves_left
)";
    int frame = 250;  // seven swipes into the wall below use up the budget
    for (int i = 0; i < 7; ++i, frame += 30)
        script += std::to_string(frame) + " key-down DownArrow\n" + std::to_string(frame + 2) + " key-up DownArrow\n";
    script += std::to_string(frame + 80) + " dump message_text continue_text\n" + std::to_string(frame + 81) +
        " tap ContinueButton\n" + std::to_string(frame + 120) + " dump moves_left banked_coins\n";
    std::ofstream(dir / "play.txt") << script;
    const auto run = testing_support::RunTagalong("--headless --frames " + std::to_string(frame + 130) + " --save " +
                                                  dir.Arg("save.json") + " --script " + dir.Arg("play.txt"));
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.find("error: "), std::string::npos) << run.out;
    const std::vector<std::string> v = Values(run.out);
    ASSERT_EQ(v.size(), 20u) << run.out;
    EXPECT_EQ(v[0], "banked_coins = 15") << "the fox, 25";
    EXPECT_EQ(v[1], "shop_action_text = WORN");
    EXPECT_EQ(v[5], "hint_swipe = up");
    EXPECT_EQ(v[6], "banked_coins = 13") << "a hint, 2";
    EXPECT_NE(v[7] + v[8] + v[9], v[2] + v[3] + v[4]) << "the swipe moved the board";
    EXPECT_EQ(v[10] + v[11] + v[12], v[2] + v[3] + v[4]) << "undone: cell for cell, the plan and the moves";
    EXPECT_EQ(v[13] + v[14] + v[15], v[7] + v[8] + v[9]) << "the same swipe again: the same cells";
    EXPECT_EQ(v[16], "message_text = YOU LOSE");
    EXPECT_EQ(v[17], "continue_text = 6 COINS, YOU HAVE 13");
    EXPECT_EQ(v[18], "moves_left = 5");
    EXPECT_EQ(v[19], "banked_coins = 7");
    const auto save = nlohmann::json::parse(testing_support::FileText(dir / "save.json"));
    EXPECT_EQ(nlohmann::json::parse(save["shop_data"].get<std::string>())["worn"], "fox");
}

}  // namespace
