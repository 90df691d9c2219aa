// The level editor driven through the headless runner as a designer would use it: taps
// on its buttons and its board's cells, a trial played by keys, saves and a shared link.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/json_record.h"
#include "game/level/level_link.h"
#include "game/level/level_check.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::RunTagalong;

// A folder of the test's own for scripts, saves and level files.
class EditorRun : public ::testing::Test {
protected:
    std::string At(const std::string& name) const { return (dir_ / name).string(); }
    testing_support::RunResult Run(const std::string& script, const std::string& options, int frames) {
        std::ofstream(At("script.txt")) << script;
        return RunTagalong("--headless --frames " + std::to_string(frames) + " --save " + dir_.Arg("save.json") +
                               " --script " + dir_.Arg("script.txt") + " " + options,
                           true);
    }
    // The stored settings the run left; none written is an empty object.
    engine::Json Saved() const {
        std::ifstream in(At("save.json"));
        return in ? engine::Json::parse(in) : engine::Json::object();
    }
    // The saved levels, each without its id once that is seen to be there.
    engine::Json SavedLevels() const {
        engine::Json levels = engine::Json::parse(Saved()["custom_levels"].get<std::string>());
        for (auto& level : levels) {
            EXPECT_EQ(level.value("id", "").size(), 16u) << level.dump();
            level.erase("id");
        }
        return levels;
    }
    static std::string Text(const std::string& path) {
        std::ifstream in(path);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    testing_support::TempDir dir_;
};

// The runner on (0, 0), a wall on (1, 1), a bot on (2, 2), as the editor's board is tapped.
const char* kMakeLevel =
    "2 tap ToolRunner\n3 tap-cell 0 0\n4 tap ToolWall\n5 tap-cell 1 1\n6 tap ToolBot\n7 tap-cell 2 2\n";
// Compared with dump() as text, so the order of the keys counts too. The 5x7 size is what the
// editor starts with, since the taps never change it, and moves and stars stay empty because no
// suggestion is taken.
const char* kLevelMade = R"({"name":"MY LEVEL 1","levelSize":{"x":5,"y":7},"startPos":{"x":0,"y":0},)"
                         R"("walls":[{"x":1,"y":1}],"bots":[{"x":2,"y":2}],"coins":[],"moves":0,"stars":[]})";

TEST_F(EditorRun, ALevelMadeByTapsIsSavedToTheCustomLevels) {
    auto r =
        Run(std::string(kMakeLevel) + "8 tap EditorSave\n9 dump editor_note editor_title\n", "--scene LevelEditor", 10);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("error: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("data: editor_note = saved as MY LEVEL 1\ndata: editor_title = MY LEVEL 1\n"),
              std::string::npos)
        << r.out;
    const auto levels = SavedLevels();
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].dump(), kLevelMade);
}

TEST_F(EditorRun, ALevelTestedAndWonByKeysComesBackToTheEditorAsItWas) {
    // with the first seed the runner's swipes up, then right, catch the bot
    auto r = Run(std::string(kMakeLevel) +
                     "8 tap EditorTest\n"
                     "30 key-down UpArrow\n33 key-up UpArrow\n90 key-down RightArrow\n93 key-up RightArrow\n"
                     "200 key-down Return\n201 key-up Return\n"
                     "240 tap EditorSave\n241 dump result_button_text editor_title\n",
                 "--scene LevelEditor", 242);
    ASSERT_EQ(r.status, 0) << r.out;
    std::string states;
    for (size_t at = r.out.find("FSM.Go States."); at != std::string::npos; at = r.out.find("FSM.Go States.", at + 1))
        states += r.out.substr(at + 14, r.out.find('\n', at) - at - 14) + " ";
    EXPECT_EQ(states, "SInit SLoad SLobby SPlay SResult SEdit ") << "into play past the lobby, and back";
    EXPECT_NE(r.out.find("data: result_button_text = EDIT\n"), std::string::npos) << r.out;
    EXPECT_EQ(SavedLevels()[0].dump(), kLevelMade);
    EXPECT_FALSE(Saved().contains("prefs_data")) << "a trial's win moves no progress";
}

TEST_F(EditorRun, WhatCannotBeDoneSaysWhy) {
    // The board starts 5 cells wide and WidthPlus is tapped eight times. Seven taps bring it to
    // 12; the eighth would make 13 and is refused, so the width stays 12 while the note speaks of
    // 13x7.
    auto r =
        Run("2 tap EditorSave\n3 dump editor_note\n4 tap EditorTest\n5 dump editor_note\n"
            "6 tap-cell 5 0\n7 tap WidthPlus\n8 tap WidthPlus\n9 tap WidthPlus\n10 tap WidthPlus\n"
            "11 tap WidthPlus\n12 tap WidthPlus\n13 tap WidthPlus\n14 tap WidthPlus\n"
            "15 dump editor_width editor_note\n16 tap-cell 1 0\n",
            "--scene LevelEditor", 20);
    // A command that fails while the script runs prints an error but leaves the status at 0.
    ASSERT_EQ(r.status, 0) << r.out;
    // a wall beside the runner, on a board without bots: nothing in the editor is caught
    EXPECT_EQ(r.out.find("KillBot"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("data: editor_note = not saved: no bot: there is nothing to catch\n"), std::string::npos);
    EXPECT_NE(r.out.find("data: editor_note = not tested: no bot: there is nothing to catch\n"), std::string::npos);
    // Columns count from 0, so on a board 5 wide the last is 4 and 5 is the first one outside.
    EXPECT_NE(r.out.find("error: tap-cell 5 0: cell (5, 0) is outside the 5x7 grid\n"), std::string::npos);
    EXPECT_NE(
        r.out.find("data: editor_width = 12\ndata: editor_note = a 13x7 grid does not fit a phone held upright\n"),
        std::string::npos)
        << r.out;
    EXPECT_FALSE(Saved().contains("custom_levels"));

    // A script line that can't be read ends with status 2 and is named by its place in the script,
    // unlike a tap that merely misses.
    auto bad = Run("3 tap-cell 1\n", "--scene LevelEditor", 5);
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.out.find("script.txt: line 1: tap-cell: expected 2 argument(s), got 1"), std::string::npos)
        << bad.out;
    // Without --scene the game is in its lobby by frame 40, where something else takes the press
    // meant for the cell.
    auto lobby = Run("40 tap-cell 0 0\n", "", 41);
    EXPECT_NE(lobby.out.find("error: tap-cell 0 0: the press lands on "), std::string::npos) << lobby.out;
    // At frame 0 of the Boot scene there is no board yet to find a cell on.
    auto none = Run("0 tap-cell 0 0\n", "--scene Boot", 2);
    EXPECT_NE(none.out.find("error: tap-cell 0 0: no level is on screen"), std::string::npos) << none.out;
}

TEST_F(EditorRun, ACoinAndTheSuggestedBudgetAndMarksAreSavedWithTheLevel) {
    std::ofstream(At("Coins.json")) << R"({"levelSize": {"x": 4, "y": 5}, "startPos": {"x": 0, "y": 0},
        "walls": [{"x": 2, "y": 2}], "bots": [{"x": 3, "y": 4}]})";
    // the budget is a guess until every try is made; then a tap on the status takes the suggestion
    auto r =
        Run("2 tap ToolCoin\n3 tap-cell 0 3\n4 tap EditorSuggest\n5 dump editor_note\n"
            "120 dump editor_note\n121 tap EditorSuggest\n122 tap StarsPlus\n123 tap EditorSave\n"
            "124 dump editor_moves editor_stars\n",
            "--edit " + dir_.Arg("Coins.json"), 125);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("data: editor_note = a careful player is still trying the level\n"), std::string::npos);
    EXPECT_NE(r.out.find("data: editor_note = tap for "), std::string::npos) << r.out;
    Tagalong::LevelData level;
    engine::FromJsonText(Text(At("Coins.json")), level);
    EXPECT_EQ(level.coins, (std::vector<glm::ivec2>{{0, 3}}));
    const auto report = Tagalong::CheckLevel(level, 0.5f, 100);
    ASSERT_TRUE(report.suggestion);
    EXPECT_EQ(level.moves, report.suggestion->moves);
    EXPECT_EQ(level.stars, (std::vector<int>{report.suggestion->stars[0] + 1, report.suggestion->stars[1] + 1}))
        << "the marks as suggested, then one move more each";
    EXPECT_NE(r.out.find("data: editor_moves = " + std::to_string(level.moves) + "\n"), std::string::npos);
}

// Every piece by its tool, on a level whose bot only a portal brings in reach: the status
// reads the pieces' rules as the game plays them, the file keeps them, and each tool takes
// its piece away again.
TEST_F(EditorRun, EveryPieceIsPlacedByItsToolAndTakenAway) {
    // bot 0 is in a pocket, walled off from the runner's every slide
    std::ofstream(At("Pieces.json")) << R"({"levelSize": {"x": 4, "y": 5}, "startPos": {"x": 0, "y": 0},
        "walls": [{"x": 2, "y": 4}, {"x": 2, "y": 3}, {"x": 3, "y": 2}], "bots": [{"x": 3, "y": 4}, {"x": 1, "y": 2}]})";
    auto r =
        Run("2 dump editor_status\n3 tap ToolPortal\n4 tap-cell 0 4\n5 tap-cell 3 3\n6 dump editor_status\n"
            "7 tap ToolStop\n8 tap-cell 3 1\n9 tap ToolArrow\n10 tap-cell 2 0\n11 tap-cell 2 0\n"
            "12 tap ToolSleeper\n13 tap-cell 1 2\n14 tap EditorSave\n200 dump editor_status\n",
            "--edit " + dir_.Arg("Pieces.json"), 201);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("data: editor_status = cannot play: the runner can never reach (3, 4)\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("data: editor_status = a careful player tries it: "), std::string::npos)
        << "the portal brings the bot in reach\n"
        << r.out;
    EXPECT_NE(r.out.find("data: editor_status = a careful player wins"), std::string::npos) << r.out;
    Tagalong::LevelData saved;
    engine::FromJsonText(Text(At("Pieces.json")), saved);
    EXPECT_EQ(saved.stops, (std::vector<glm::ivec2>{{3, 1}}));
    ASSERT_EQ(saved.arrows.size(), 1u);
    EXPECT_EQ(saved.arrows[0].dir, "right") << "tapped twice: up, then a quarter clockwise";
    ASSERT_EQ(saved.portals.size(), 1u);
    EXPECT_EQ(saved.portals[0].a, glm::ivec2(0, 4));
    EXPECT_EQ(saved.portals[0].b, glm::ivec2(3, 3));
    EXPECT_EQ(saved.sleepers, std::vector<int>{1});
    EXPECT_NE(Text(At("Pieces.json")).find(R"({"x": 2, "y": 0, "dir": "right"})"), std::string::npos)
        << "in the shipped files' layout";

    // the stop tapped again, the arrow turned on past left, the sleeper woken: saved without
    // them; then the portal's pair, and the bot is out of reach again
    r =
        Run("2 tap ToolStop\n3 tap-cell 3 1\n4 tap ToolArrow\n5 tap-cell 2 0\n6 tap-cell 2 0\n7 tap-cell 2 0\n"
            "8 tap ToolSleeper\n9 tap-cell 1 2\n10 tap EditorSave\n11 tap ToolPortal\n12 tap-cell 3 3\n"
            "13 dump editor_status\n",
            "--edit " + dir_.Arg("Pieces.json"), 14);
    ASSERT_EQ(r.status, 0) << r.out;
    Tagalong::LevelData kept;
    engine::FromJsonText(Text(At("Pieces.json")), kept);
    EXPECT_TRUE(kept.stops.empty() && kept.arrows.empty() && kept.sleepers.empty()) << Text(At("Pieces.json"));
    EXPECT_EQ(kept.portals.size(), 1u);
    EXPECT_NE(r.out.find("data: editor_status = cannot play: the runner can never reach (3, 4)\n"), std::string::npos)
        << r.out;
}

TEST_F(EditorRun, ShareInTheRunnerPrintsTheLinkToTheLevel) {
    auto r = Run(std::string(kMakeLevel) + "8 tap EditorShare\n9 dump editor_note\n", "--scene LevelEditor", 10);
    ASSERT_EQ(r.status, 0) << r.out;
    const size_t at = r.out.find("link: #level=");
    ASSERT_NE(at, std::string::npos) << r.out;
    // The searched text is 13 characters long; what follows it up to the end of the line is the
    // level's code.
    const std::string code = r.out.substr(at + 13, r.out.find('\n', at) - at - 13);
    std::string why;
    auto level = Tagalong::LevelFromLink(code, "MY LEVEL 1", 0.5f, why);
    ASSERT_TRUE(level) << why;
    // The level's own JSON has no name, so its opening brace is cut off and the name put in front
    // before the comparison.
    EXPECT_EQ(R"({"name":"MY LEVEL 1",)" + engine::ToJsonText(*level).substr(1), kLevelMade);
    EXPECT_NE(r.out.find("data: editor_note = link printed\n"), std::string::npos);
}

TEST_F(EditorRun, EditOpensALevelFileAndSavesItBackInTheShippedShape) {
    // The file leaves out walls, coins, moves and stars; the saved text below has them all, the
    // untouched ones as empty lists or 0.
    std::ofstream(At("Level99.json")) << R"({"levelSize": {"x": 4, "y": 5}, "startPos": {"x": 0, "y": 0},
        "bots": [{"x": 3, "y": 4}]})";
    auto r = Run("2 tap ToolWall\n3 tap-cell 1 0\n4 tap-cell 2 0\n5 tap EditorSave\n6 dump editor_title editor_note\n",
                 "--edit " + dir_.Arg("Level99.json"), 7);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("error: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("data: editor_title = Level99.json\ndata: editor_note = saved to Level99.json\n"),
              std::string::npos)
        << r.out;
    // Compares every character: one cell to a line, an empty list on a single line, and no name,
    // since the title comes from the file's name.
    EXPECT_EQ(Text(At("Level99.json")),
              "{\n"
              "  \"levelSize\": {\"x\": 4, \"y\": 5},\n"
              "  \"startPos\": {\"x\": 0, \"y\": 0},\n"
              "  \"walls\": [\n"
              "    {\"x\": 1, \"y\": 0},\n"
              "    {\"x\": 2, \"y\": 0}\n"
              "  ],\n"
              "  \"bots\": [\n"
              "    {\"x\": 3, \"y\": 4}\n"
              "  ],\n"
              "  \"coins\": [],\n"
              "  \"moves\": 0,\n"
              "  \"stars\": []\n"
              "}\n");
    EXPECT_FALSE(Saved().contains("custom_levels")) << "a file's level is saved to the file alone";

    // a file that is no level is refused before anything runs, and left as it was
    std::ofstream(At("Broken.json")) << R"({"levelSize": {"x": "wide"}})";
    auto broken = Run("1 tap EditorSave\n", "--edit " + dir_.Arg("Broken.json"), 3);
    EXPECT_EQ(broken.status, 2);
    EXPECT_NE(broken.out.find("tagalong: " + At("Broken.json") + ": levelSize.x: expected an integer, found string"),
              std::string::npos)
        << broken.out;
    // The script's tap on EditorSave must not have reached the file.
    EXPECT_EQ(Text(At("Broken.json")), R"({"levelSize": {"x": "wide"}})");
    // Level99.json is a sound level by now, so the refusal comes from giving --edit and --scene
    // together.
    EXPECT_EQ(Run("", "--edit " + dir_.Arg("Level99.json") + " --scene Boot", 1).status, 2);
}

// A run killed while it saved a level file leaves the save's temporary file beside it; the
// next --edit of that file removes those of writers that are gone, and only those.
TEST_F(EditorRun, EditTidiesTheTemporaryFilesOfKilledSaves) {
    std::ofstream(At("Lvl.json")) << R"({"levelSize": {"x": 3, "y": 1}, "bots": [{"x": 2, "y": 0}]})";
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string live = "Lvl.json.tmp-" + std::to_string(::getpid()) + "-abcd1234";
    for (const std::string& name : {"Lvl.json.tmp-" + std::to_string(gone) + "-abcd1234", live})
        std::ofstream(At(name)) << "{";
    ASSERT_EQ(Run("", "--edit " + dir_.Arg("Lvl.json"), 2).status, 0);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
        if (e.path().filename().string().find(".tmp-") != std::string::npos) left.push_back(e.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{live});
}

}  // namespace
