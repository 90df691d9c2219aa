// The daily board in the headless runner, a run a day on one save with the date given:
// won by arrow keys on its day (the swipes found by the checker's careful player, who sees
// the same seeded draws), shared, then played on the days after, one skipped, and on a
// clock set back; the streak follows each.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/game_setup.h"
#include "game/flow/game.h"
#include "game/level/autoplayer.h"
#include "game/level/daily_board.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/paths.h"
#include "tests/support/run_binary.h"

namespace {

using testing_support::RunTagalong;

class DailyRun : public testing_support::EngineTest {
protected:
    DailyRun() {
        engine.resources.SetRoot(testing_support::ContentDir());
        tagalong_app::MakeGameSetup().install(engine);
        engine.Boot("Boot");
    }
    // The swipes the careful player wins the day's board with, meeting the bots' replies
    // the game draws from the board's seed.
    std::vector<glm::ivec2> Solution(const engine::CivilDate& date) {
        const std::optional<Tagalong::LevelData> board = Tagalong::DailyBoard(engine, date);
        EXPECT_TRUE(board);
        if (!board) return {};
        const float suicide = Game::Settings().suicideChance;
        Tagalong::Autoplayer player(*board, suicide);
        Tagalong::GridRules rules(*board, suicide);
        engine::Random dice(static_cast<std::uint64_t>(board->seed)), guesses(1);
        Tagalong::GridRules::Plan plan;
        std::vector<glm::ivec2> swipes;
        while (!rules.Won() && static_cast<int>(swipes.size()) < board->moves) {
            rules.PlanBots(dice, plan);
            const std::optional<glm::ivec2> dir = player.Choose(rules, plan, guesses);
            if (!dir) break;
            swipes.push_back(*dir);
            rules.Move(*dir, plan);
        }
        EXPECT_TRUE(rules.Won()) << "the careful player wins " << engine::DateText(date) << "'s board";
        return swipes;
    }
    // A run on `date` that opens the daily screen, plays with `swipes` (arrow keys, each once
    // the board has settled), then what `after` says with frames counted from the last swipe,
    // and prints what the day shows at either end.
    testing_support::RunResult Day(const char* date, const std::vector<glm::ivec2>& swipes,
                                   const std::vector<std::string>& after) {
        std::ostringstream script;
        script << "3 tap DailyButton\n5 dump daily_streak daily_new\n10 tap DailyPlayButton\n40 dump level_display\n";
        int frame = 50;
        for (const glm::ivec2& d : swipes) {
            const char* key = d.x > 0 ? "RightArrow" : d.x < 0 ? "LeftArrow" : d.y > 0 ? "UpArrow" : "DownArrow";
            script << frame << " key-down " << key << "\n" << frame + 2 << " key-up " << key << "\n";
            frame += 90;
        }
        for (const std::string& verb : after) script << (frame += 40) << " " << verb << "\n";
        script << frame + 40 << " dump daily_streak daily_status\n";
        std::ofstream(dir() / "day.txt") << script.str();
        return RunTagalong("--headless --frames " + std::to_string(frame + 41) + " --date " + date + " --save " +
                           testing_support::Quoted((dir() / "save.json").string()) + " --script " +
                           testing_support::Quoted((dir() / "day.txt").string()));
    }
    nlohmann::json Days() {
        std::ifstream in(dir() / "save.json");
        return nlohmann::json::parse(nlohmann::json::parse(in)["daily_data"].get<std::string>())["days"];
    }
    // The "data:" lines, in order.
    static std::string Data(const testing_support::RunResult& r) {
        std::string data;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("data: ", 0) == 0) data += line.substr(6) + "\n";
        return data;
    }
};

TEST_F(DailyRun, WonOnItsDaySharedAndTheStreakKeptAcrossASkippedDayAndAClockSetBack) {
    const std::vector<glm::ivec2> win = Solution({2024, 3, 15});
    ASSERT_FALSE(win.empty());
    const auto won = Day("2024-03-15", win, {"tap ResultShareButton", "tap ResultButton"});
    ASSERT_EQ(won.status, 0) << won.out;
    EXPECT_EQ(won.out.find("error: "), std::string::npos) << won.out;
    const std::string moves = std::to_string(win.size());
    EXPECT_EQ(Data(won),
              "daily_streak = 0\ndaily_new = True\nlevel_display = DAILY\ndaily_streak = 1\n"
              "daily_status = WON IN " +
                  moves + (win.size() == 1 ? " MOVE" : " MOVES") + "\n");
    EXPECT_NE(won.out.find("share: Tagalong daily 2024-03-15: \u2605"), std::string::npos) << won.out;
    EXPECT_NE(won.out.find("link: #level="), std::string::npos);
    EXPECT_EQ(Days()[0]["moves"], win.size());
    EXPECT_GT(Days()[0]["stars"], 0);

    // the next day, a try left after its first move (won or not, the day is played); then a
    // day skipped
    const std::vector<glm::ivec2> oneSwipe = {{0, 1}};
    const std::vector<std::string> home = {"tap PauseButton", "tap HomeButton"};
    const std::string next = Data(Day("2024-03-16", oneSwipe, home));
    EXPECT_EQ(next.rfind("daily_streak = 1\ndaily_new = True\nlevel_display = DAILY\ndaily_streak = 2\n", 0), 0u)
        << next;
    const std::string skipped = Data(Day("2024-03-18", oneSwipe, home));
    EXPECT_EQ(skipped.rfind("daily_streak = 0\ndaily_new = True\nlevel_display = DAILY\ndaily_streak = 1\n", 0), 0u)
        << skipped;
    // the clock set back to a day played: practice, and nothing written
    const std::string back = Data(Day("2024-03-16", oneSwipe, home));
    EXPECT_EQ(back.rfind("daily_streak = 1\ndaily_new = False\nlevel_display = PRACTICE\ndaily_streak = 1\n", 0), 0u)
        << back;
    ASSERT_EQ(Days().size(), 3u);
    EXPECT_EQ(Days()[1]["date"], "2024-03-16");
    EXPECT_EQ(Days()[2]["date"], "2024-03-18");
}

}  // namespace
