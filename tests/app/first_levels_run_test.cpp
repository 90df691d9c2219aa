// The first chapter's first three levels played by keys in the headless runner, as the
// tutorial means them: each opens with its hint card; on the first a finger shows a good
// swipe of every move, and the player makes it. The swipes are a careful player's against
// the bots' plans, worked out here with the game's own rules and draws (the runner's seed 1,
// its generator going on from level to level). Then the program starts again and the map
// shows the stars won and the next level.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/json_record.h"
#include "engine/core/random.h"
#include "game/flow/game_settings.h"
#include "game/level/autoplayer.h"
#include "game/level/grid_rules.h"
#include "tests/support/paths.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::RunTagalong;

template <class R>
R Read(const std::string& name) {
    std::ifstream in(std::filesystem::path(testing_support::ContentDir()) / (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    R record;
    engine::FromJsonText(text.str(), record);
    return record;
}

const char* Key(glm::ivec2 d) {
    return d.y > 0 ? "UpArrow" : d.y < 0 ? "DownArrow" : d.x < 0 ? "LeftArrow" : "RightArrow";
}
const char* Dir(glm::ivec2 d) { return d.y > 0 ? "up" : d.y < 0 ? "down" : d.x < 0 ? "left" : "right"; }

TEST(FirstLevels, PlayedByKeysAsTheTutorialMeansThem) {
    const float suicide = Read<KestrelTools::Utils::GameSettings>("GameSettings").suicideChance;
    // a plan drawn as each level starts and after each move but the winning one, from one generator
    engine::Random dice(1);
    std::ostringstream script, expected;
    int frame = 3, won = 0;
    script << frame << " key-down Return\n" << frame + 1 << " key-up Return\n";  // PLAY
    frame += 27;
    for (const char* name : {"Level01", "Level02", "Level03"}) {
        const Tagalong::LevelData level = Read<Tagalong::LevelData>(std::string("levels/") + name);
        Tagalong::GridRules rules(level, suicide);
        Tagalong::Autoplayer careful(level, suicide);
        engine::Random guesses(1);  // as the finger's, its own
        Tagalong::GridRules::Plan plan;
        script << frame << " dump hint_visible hint_text\n";
        expected << "hint_visible = True\nhint_text = " << level.hint << "\n";
        int moves = 0;
        while (!rules.Won()) {
            ASSERT_LT(++moves, level.moves + 1) << name << ": the careful player runs out of moves";
            rules.PlanBots(dice, plan);
            const glm::ivec2 dir = careful.Choose(rules, plan, guesses).value();
            rules.Move(dir, plan);
            if (level.finger) {
                script << frame << " dump finger_dir\n";
                expected << "finger_dir = " << Dir(dir) << "\n";
            }
            script << frame + 1 << " key-down " << Key(dir) << "\n" << frame + 3 << " key-up " << Key(dir) << "\n";
            frame += 100;  // the board has settled: its plan is shown
        }
        script << frame + 60 << " dump result_stars moves_used\n";
        expected << "result_stars = " << Tagalong::StarsFor(level, moves) << "\nmoves_used = " << moves << "\n";
        won += Tagalong::StarsFor(level, moves);
        frame += 70;
        script << frame << " key-down Return\n" << frame + 1 << " key-up Return\n";  // NEXT
        frame += 30;
    }
    const testing_support::TempDir dir;
    std::ofstream(dir / "play.txt") << script.str();
    const auto run = RunTagalong("--headless --frames " + std::to_string(frame + 1) + " --save " +
                                 dir.Arg("save.json") + " --script " + dir.Arg("play.txt"));
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out.find("error: "), std::string::npos) << run.out;
    std::string states, data;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("log: Info:    FSM.Go States.", 0) == 0) states += line.substr(28) + " ";
        if (line.rfind("data: ", 0) == 0) data += line.substr(6) + "\n";
    }
    EXPECT_EQ(states,
              "SInit SLoad SLobby SPlay SResult SLoad SLobby SPlay SResult SLoad SLobby SPlay SResult SLoad "
              "SLobby SPlay ");
    EXPECT_EQ(data, expected.str()) << run.out;

    // a new start of the program: the lobby, and the map with the stars of the three wins
    std::ofstream(dir / "map.txt") << "30 tap MapButton\n60 dump level_display map_stars\n";
    const auto again =
        RunTagalong("--headless --frames 61 --save " + dir.Arg("save.json") + " --script " + dir.Arg("map.txt"));
    EXPECT_NE(again.out.find("data: level_display = LEVEL 4\ndata: map_stars = " + std::to_string(won) + "/180\n"),
              std::string::npos)
        << again.out;
}

}  // namespace
