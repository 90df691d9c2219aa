// The daily board through the flow, day after day on a fixed clock: the first try scores
// from its first move, later ones are practice, and the streak and the screens follow.
#include "game/flow/daily.h"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "game/flow/game_names.h"
#include "game/flow/guest_level.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

using engine::CivilDate;

class DailyFlow : public testing_support::FlowTest {
protected:
    void Today(const CivilDate& date) { engine.application.fixedToday = date; }
    // The daily screen opened again, on whatever day the clock says now.
    void LookAgain() { Tagalong::ShowDaily(engine, *engine.application.fixedToday); }
    // The daily board of today, played from the lobby.
    void PlayToday() {
        Tagalong::LevelData board = Game::Levels().front();
        board.moves = 9;
        Tagalong::PlayDaily(engine, board, *engine.application.fixedToday);
        Frames(2);
        ASSERT_EQ(State(), "States.SPlay");
    }
    void Move() { Game::Event().Invoke(Tagalong::Events::kMoveBlocked, glm::ivec2(1, 0)); }
    // What the level builder leaves when it wins.
    void Win(int stars, int moves) {
        Game::Data().Set("result_stars", stars);
        Game::Data().Set("moves_used", moves);
        Game::Fsm().Signal("win");
    }
    void BackToTheLobby(const std::string& signal) {
        Game::Fsm().Signal(signal);
        Frames(2);
        ASSERT_EQ(State(), "States.SLobby");
    }
    nlohmann::json Days() { return nlohmann::json::parse(engine.settings.GetString("daily_data"))["days"]; }
};

TEST_F(DailyFlow, TheFirstTryOfADayScoresAndTheStreakRunsAcrossDaysSkipsAndAClockSetBack) {
    Today({2024, 3, 15});
    BootToLobby();
    EXPECT_TRUE(Value<bool>("daily_new"));
    EXPECT_EQ(Value<std::string>("daily_streak"), "0");
    EXPECT_EQ(Value<std::string>("daily_date"), "2024-03-15");

    PlayToday();
    EXPECT_EQ(Value<std::string>("level_display"), "DAILY");
    Game::Fsm().Signal("restart");  // no move yet: the try is still to come
    Frames(2);
    EXPECT_EQ(Value<std::string>("level_display"), "DAILY");
    EXPECT_FALSE(engine.settings.HasKey("daily_data"));
    Move();
    EXPECT_EQ(Days(), nlohmann::json::parse(R"([{"date": "2024-03-15", "stars": 0, "moves": 0}])"))
        << "the first move makes the day played, whatever becomes of the try";
    Win(2, 5);
    EXPECT_EQ(Days()[0], nlohmann::json::parse(R"({"date": "2024-03-15", "stars": 2, "moves": 5})"));
    EXPECT_TRUE(Value<bool>("result_daily")) << "the scored result offers SHARE";
    EXPECT_EQ(Value<std::string>("result_button_text"), "DONE");
    EXPECT_EQ(Game::Prefs().level, 0) << "a daily moves no progress";
    BackToTheLobby("result_ok");
    EXPECT_TRUE(Value<bool>("canvas_daily_visible")) << "back on the daily screen";
    EXPECT_EQ(Value<std::string>("daily_status"), "WON IN 5 MOVES");
    EXPECT_EQ(Value<int>("daily_stars"), 2);
    EXPECT_EQ(Value<std::string>("daily_play_text"), "PRACTICE");
    EXPECT_TRUE(Value<bool>("daily_shareable"));
    EXPECT_EQ(Value<std::string>("daily_streak"), "1");

    PlayToday();  // practice: a better win keeps the day as it was scored
    EXPECT_EQ(Value<std::string>("level_display"), "PRACTICE");
    Move();
    Win(3, 2);
    EXPECT_FALSE(Value<bool>("result_daily"));
    EXPECT_EQ(Days()[0]["stars"], 2);
    BackToTheLobby("result_ok");

    Today({2024, 3, 16});  // the next day: lost, and still a day in the streak
    PlayToday();
    Move();
    Game::Fsm().Signal("lose");
    EXPECT_EQ(Days()[1], nlohmann::json::parse(R"({"date": "2024-03-16", "stars": 0, "moves": 9})"));
    EXPECT_TRUE(Value<bool>("message_daily")) << "the loss offers DONE";
    EXPECT_FALSE(Value<bool>("message_map_shown")) << "and no map, whose BACK would lead to the loss again";
    Game::Fsm().Signal("msg_ok");  // RESTART: practice
    Frames(2);
    EXPECT_EQ(Value<std::string>("level_display"), "PRACTICE");
    Game::Fsm().Signal("pause");
    EXPECT_FALSE(Value<bool>("message_daily")) << "the pause has HOME of its own";
    BackToTheLobby("msg_home");
    EXPECT_TRUE(Value<bool>("canvas_daily_visible")) << "HOME from the daily leads back to its screen";
    PlayToday();  // practice lost: DONE leads back to the daily's screen too
    Move();
    Game::Fsm().Signal("lose");
    BackToTheLobby("msg_home");
    EXPECT_TRUE(Value<bool>("canvas_daily_visible"));
    EXPECT_EQ(Value<std::string>("daily_status"), "NOT WON TODAY");
    EXPECT_EQ(Value<std::string>("daily_streak"), "2");
    EXPECT_EQ(nlohmann::json::parse(engine.settings.GetString("daily_data"))["streak"], 2);

    struct Day {
        CivilDate date;
        const char* streak;
        bool isNew;
        const char* status;
    };
    for (const Day& d : {Day{{2024, 3, 17}, "2", true, "NEW TODAY: THE FIRST TRY COUNTS"},  // yesterday's holds
                         Day{{2024, 3, 18}, "0", true, "NEW TODAY: THE FIRST TRY COUNTS"},  // a day skipped
                         Day{{2024, 3, 15}, "2", false, "WON IN 5 MOVES"},                  // a clock set back
                         Day{{2024, 3, 14}, "2", false, "ALREADY PLAYED"}}) {
        Today(d.date);
        LookAgain();
        EXPECT_EQ(Value<std::string>("daily_streak"), d.streak) << engine::DateText(d.date);
        EXPECT_EQ(Value<bool>("daily_new"), d.isNew) << engine::DateText(d.date);
        EXPECT_EQ(Value<std::string>("daily_status"), d.status) << engine::DateText(d.date);
    }
    PlayToday();  // the 14th, behind the days played: practice, and nothing written
    Move();
    EXPECT_EQ(Value<std::string>("level_display"), "PRACTICE");
    EXPECT_EQ(Days().size(), 2u);

    Today({2024, 3, 18});  // the day after the skip starts the streak again
    PlayToday();
    Move();
    Win(1, 9);
    BackToTheLobby("result_ok");
    EXPECT_EQ(Value<std::string>("daily_streak"), "1");
    EXPECT_EQ(Days().size(), 3u);
}

TEST(DailyShareText, SaysTheDateTheStarsTheMovesOfTheBudgetAndTheStreak) {
    struct Case {
        DailyData::Day day;
        int budget;
        int streak;
        const char* text;
    };
    for (const Case& c : {
             Case{{"2024-03-15", 2, 7},
                  9,
                  4,
                  "Tagalong daily 2024-03-15: \u2605\u2605\u2606 in 7/9 moves \u00b7 streak 4"},
             Case{
                 {"2024-03-15", 3, 1}, 0, 1, "Tagalong daily 2024-03-15: \u2605\u2605\u2605 in 1 move \u00b7 streak 1"},
             Case{{"2024-03-15", 0, 9},
                  9,
                  0,
                  "Tagalong daily 2024-03-15: \u2606\u2606\u2606 the bots got away \u00b7 streak 0"},
         })
        EXPECT_EQ(Tagalong::DailyShareText({2024, 3, 15}, c.day, c.budget, c.streak), c.text);
}

TEST_F(DailyFlow, ABoardWithAPieceNotTaughtYetSaysWhatItDoesOnEveryTryTillItsLevelIsWon) {
    // the levels after the first teach a piece each, the later one using the earlier one's
    // too (in this content's order, "Level10" comes before "Level2"); the daily is open before
    WriteContent("levels/Level10.json", R"({"levelSize": {"x": 3, "y": 3}, "startPos": {"x": 0, "y": 0},
        "bots": [{"x": 2, "y": 2}], "stops": [{"x": 1, "y": 1}], "hint": "Stops end every slide"})");
    WriteContent("levels/Level2.json", R"({"levelSize": {"x": 3, "y": 3}, "startPos": {"x": 0, "y": 0},
        "bots": [{"x": 2, "y": 2}], "stops": [{"x": 1, "y": 1}], "arrows": [{"x": 1, "y": 0, "dir": "up"}],
        "hint": "Arrows turn every slide"})");
    Today({2024, 3, 15});
    BootToLobby();
    ASSERT_EQ(Game::Levels()[1].name, "Level10");
    Tagalong::LevelData board = Game::Levels().front();
    board.stops = {{1, 2}};
    board.arrows = {{2, 1, "up"}};
    const auto hintOnPlay = [&] {
        Tagalong::PlayDaily(engine, board, *engine.application.fixedToday);
        Frames(2);
        return (Value<bool>("hint_visible") ? "shown: " : "") + Value<std::string>("hint_text");
    };
    EXPECT_EQ(hintOnPlay(), "shown: Stops end every slide") << "the first piece the levels teach";
    Game::Fsm().Signal("restart");
    Frames(2);
    EXPECT_TRUE(Value<bool>("hint_visible")) << "again on the next try";
    Game::Fsm().Signal("pause");
    BackToTheLobby("msg_home");
    Game::Stars().Record("Level10", 1, 3);
    Game::Stars().Save();
    EXPECT_EQ(hintOnPlay(), "shown: Arrows turn every slide") << "stops learnt: the next piece";
    Game::Fsm().Signal("pause");
    BackToTheLobby("msg_home");
    Game::Stars().Record("Level2", 2, 3);
    Game::Stars().Save();
    EXPECT_EQ(hintOnPlay(), "") << "every piece on it learnt";
    EXPECT_FALSE(engine.settings.HasKey("hints_seen")) << "nothing is kept of it";
}

}  // namespace
