// Stars kept per level, a level replayed from the map, and the word when the levels come round.
#include <nlohmann/json.hpp>

#include "game/flow/states.h"
#include "tests/game/flow/flow_fixture.h"
#include "toolkit/core/alert_params.h"

namespace {

using testing_support::FlowTest;

// Plays the game flow by signals alone and checks what each win leaves in the saved progress and
// stars. A test boots to the lobby, enters a level with btn_play or a pick on the map, then wins
// it with a result placed in Game::Data. The progress in prefs_data and the records in stars_data
// are separate entries, so the tests look at how one changes while the other holds.
class StarsAndReplay : public FlowTest {
protected:
    // What the level builder leaves when it wins a level.
    void WinAs(const std::string& level, int stars, int moves) {
        // The result goes in before the signal: the tests read the saved entries straight after a
        // win, with no frame between.
        Game::Data().Set("level_name", level);
        Game::Data().Set("result_stars", stars);
        Game::Data().Set("moves_used", moves);
        Game::Fsm().Signal("win");
    }
    void PickOnTheMap(int index) {
        // Counted from 0, while the display counts from 1: index 0 shows as LEVEL 1.
        Game::Data().Set("replay_level", index);
        Game::Fsm().Signal("map_play");
        Frames(1);
    }
    nlohmann::json Stored(const std::string& key) { return nlohmann::json::parse(engine.settings.GetString(key)); }
};

TEST_F(StarsAndReplay, AWinKeepsTheBestStarsAndFewestMovesApartFromTheProgress) {
    BootToLobby();
    EXPECT_EQ(Value<std::string>("level_display"), "LEVEL 1");
    EXPECT_EQ(Value<std::string>("level_title"), "LEVEL 0") << "kept as it always was";
    Game::Fsm().Signal("btn_play");
    WinAs("Level1", 2, 7);
    // Compared as raw text, so an added member or another order fails here; the stars below are
    // compared parsed, where order and spacing do not matter.
    EXPECT_EQ(engine.settings.GetString("prefs_data"), R"({"level":1,"coins":0})") << "exactly its two members";
    EXPECT_EQ(Stored("stars_data"),
              nlohmann::json::parse(R"({"levels": [{"name": "Level1", "stars": 2, "moves": 7}], "opened": 0})"));

    PickOnTheMap(0);  // the same level again: fewer stars, fewer moves
    EXPECT_EQ(State(), "States.SPlay");
    WinAs("Level1", 1, 5);
    // Each figure keeps its own best: 2 stars from the first run, 5 moves from the second, a pair
    // no single run made.
    EXPECT_EQ(Stored("stars_data")["levels"][0],
              nlohmann::json::parse(R"({"name": "Level1", "stars": 2, "moves": 5})"));
    EXPECT_EQ(StarsData(engine).StarsOf("Level1"), 2) << "read back as a new run reads it";
}

TEST_F(StarsAndReplay, AReplayBanksItsCoinsButNeverMovesTheProgress) {
    UseSave(R"({"prefs_data": "{\"level\": 2, \"coins\": 4}"})");
    BootToLobby();
    EXPECT_EQ(Value<std::string>("level_display"), "LEVEL 3");
    PickOnTheMap(0);
    EXPECT_EQ(State(), "States.SPlay") << "the lobby is not shown again for a level picked on the map";
    EXPECT_EQ(Value<std::string>("level_display"), "LEVEL 1");
    // Picked up before the restart and still counted after the win: 4 + 1 = 5 coins.
    Game::Fsm().Signal("get_coin");
    Game::Fsm().Signal("restart");  // a retry of the replay plays the replay again
    Frames(1);
    Game::Fsm().Signal("btn_play");
    EXPECT_EQ(Value<std::string>("level_display"), "LEVEL 1");
    WinAs("Level1", 3, 2);
    // Winning index 0 would otherwise show here as a level other than the saved 2.
    EXPECT_EQ(Game::Prefs().level, 2);
    EXPECT_EQ(Game::Prefs().coins, 5);
    EXPECT_EQ(engine.settings.GetString("prefs_data"), R"({"level":2,"coins":5})");
    Game::Fsm().Signal("result_ok");  // NEXT: back to where the progress is
    Frames(1);
    EXPECT_EQ(Value<std::string>("level_display"), "LEVEL 3");
    EXPECT_EQ(State(), "States.SPlay");
}

TEST_F(StarsAndReplay, WinningTheLastLevelSaysSoAndTheCycleGoesOn) {
    UseSave(R"({"prefs_data": "{\"level\": 2, \"coins\": 0}"})");
    BootToLobby();
    std::vector<KestrelTools::Utils::AlertParams> shown;
    // Keeps a copy of each alert in the order shown, so its onHide can still be called later.
    Game::Event().BindGlobal("show_alert",
                             KestrelTools::Core::Handler<KestrelTools::Utils::AlertParams>::Of(
                                 this, 1, [&](const KestrelTools::Utils::AlertParams& a) { shown.push_back(a); }));
    auto texts = [&] {
        std::vector<std::string> out;
        out.reserve(shown.size());
        for (const auto& a : shown) out.push_back(a.text);
        return out;
    };
    Game::Fsm().Signal("btn_play");
    WinAs("Level2", 3, 1);
    ASSERT_EQ(texts(), std::vector<std::string>{"ALL CLEAR!"});
    // An assertion that stops the test, since the callback is called next.
    ASSERT_TRUE(shown[0].onHide);
    shown[0].onHide();  // as the overlay does when the first alert has gone: the second names the round
    Frames(1);
    EXPECT_EQ(texts(), (std::vector<std::string>{"ALL CLEAR!", "ROUND 2"}));
    // The progress counts on past the last level: with three levels in the round, 3 shows as LEVEL
    // 1 again, in round 2.
    EXPECT_EQ(Game::Prefs().level, 3);
    Game::Fsm().Signal("result_ok");
    Frames(1);
    EXPECT_EQ(Value<std::string>("level_display"), "LEVEL 1");
    WinAs("Level1", 3, 1);
    EXPECT_EQ(shown.size(), 2u) << "only the last level's win";
}

TEST_F(StarsAndReplay, ACorruptStarsTextIsKeptAsideAndTheProgressIsUntouched) {
    // Valid JSON of the wrong shape: levels is a number where a list belongs. Each entry is text
    // within the save, and dump() escapes its quotes.
    nlohmann::json save = {{"prefs_data", R"({"level":3,"coins":2})"}, {"stars_data", R"({"levels": 7})"}};
    UseSave(save.dump());
    BootToLobby();
    EXPECT_TRUE(LoggedContaining("error: Saved progress \"stars_data\" cannot be read"));
    EXPECT_TRUE(LoggedContaining("kept aside as \"stars_data.unreadable-1\", every level's stars start over"));
    EXPECT_EQ(engine.settings.GetString("stars_data.unreadable-1"), R"({"levels": 7})");
    EXPECT_EQ(Game::Prefs().level, 3);
    Game::Fsm().Signal("btn_play");
    WinAs("Level2", 1, 9);
    EXPECT_EQ(engine.settings.GetString("stars_data.unreadable-1"), R"({"levels": 7})") << "never overwritten";
    EXPECT_EQ(Game::Stars().StarsOf("Level2"), 1);
}

TEST_F(StarsAndReplay, AWinThatNoLevelPlayedKeepsNoStars) {
    BootToLobby();
    Game::Fsm().Signal("btn_play");
    // Signalled without WinAs, so no level name or result is set, and not even an empty stars
    // entry may appear.
    Game::Fsm().Signal("win");
    EXPECT_FALSE(engine.settings.HasKey("stars_data"));
}

}  // namespace
