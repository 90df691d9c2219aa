// Coins on the board and the move budget, played in the shipped play world.
#include <ostream>

#include "engine/render/animator.h"
#include "game/flow/game_names.h"
#include "game/level/z_coin.h"
#include "tests/game/level/level_fixture.h"
#include "toolkit/core/kestrel_helpers.h"
#include "toolkit/core/alert_params.h"

namespace level_test {
namespace {

using KestrelTools::Utils::AlertParams;
using KestrelTools::Utils::KestrelHelpers;

class CoinsAndBudget : public LevelTest {
protected:
    CoinsAndBudget() {
        // restarts load the game scene, which here is the play world too
        WriteContent("scenes/Play.json", R"({"objects": [{"template": "templates/PlayWorld"}]})");
    }
    void Play(Tagalong::LevelData level, int moves = 0, float stepDuration = 0.1f, float suicideChance = 0.5f) {
        level.moves = moves;
        LevelTest::Play(level, suicideChance, stepDuration);
        Game::Event().BindGlobal("show_alert",
                                 KestrelTools::Core::Handler<AlertParams>::Of(
                                     this, 1, [this](const AlertParams& a) { alerts.push_back(a.text); }));
    }
    int CoinsOnBoard() const {
        engine::Transform* group = builder->transform().Find("CoinsGroup");
        int n = 0;
        for (int i = 0; group && i < group->childCount(); ++i)
            n += !group->GetChild(i)->object().GetComponent<Tagalong::ZCoin>()->taken();
        return n;
    }
    // After a restart: the game scene reloads straight into play.
    void PlayAgain() {
        Frames(3);
        ASSERT_EQ(State(), "States.SPlay");
        builder = engine.FindFirstObjectOfType<Tagalong::LevelBuilder>();
        ASSERT_NE(builder, nullptr);
    }
    std::vector<std::string> alerts;
};

TEST_F(CoinsAndBudget, ACoinOnTheRunnersPathIsCountedOnceAndKnocksNoBotOut) {
    // the bot sits out of the runner's row; the coin is the first child of its group, as
    // the bot is of its own, so a coin taken for a bot would knock this bot out
    Play(Grid({"...0", "....", "R$.."}));
    ASSERT_EQ(CoinsOnBoard(), 1);
    Swipe({1.0f, 0.0f});
    Settle();
    EXPECT_EQ(Game::Data().Get<int>("pending_coins", 0), 1);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(std::find(KestrelHelpers::msg_win.begin(), KestrelHelpers::msg_win.end(), alerts[0]),
              KestrelHelpers::msg_win.end())
        << "a praise alert: " << alerts[0];
    EXPECT_EQ(builder->rules().bots().size(), 1u) << "the coin never entered the runner's catch trigger";
    EXPECT_EQ(Game::Data().Get<std::string>("bots_left", ""), "0/1");
    EXPECT_EQ(CoinsOnBoard(), 0);
    EXPECT_EQ(Errors(), 0);
    Swipe({-1.0f, 0.0f});  // back across the coin's cell: it is gone
    Settle();
    EXPECT_EQ(Game::Data().Get<int>("pending_coins", 0), 1);
}

TEST_F(CoinsAndBudget, ACoinTakenBeforeARestartStaysTakenUntilTheLevelIsWon) {
    Play(Grid({"R$.0"}));
    Swipe({1.0f, 0.0f});  // takes the coin and catches the bot: won
    Settle();
    ASSERT_EQ(State(), "States.SResult");
    EXPECT_EQ(Game::Prefs().coins, 1);

    Game::Fsm().Signal("result_ok");  // the only level again: its coin is back for the new win
    Frames(2);
    builder = engine.FindFirstObjectOfType<Tagalong::LevelBuilder>();
    ASSERT_EQ(State(), "States.SPlay");
    EXPECT_EQ(CoinsOnBoard(), 1);
    Swipe({1.0f, 0.0f});
    Frames(6);  // the coin is taken a third of a cell in; the bot is caught only at the far end
    EXPECT_EQ(Game::Data().Get<int>("pending_coins", 0), 1);
    Game::Fsm().Signal("restart");
    Frames(2);
    builder = engine.FindFirstObjectOfType<Tagalong::LevelBuilder>();
    EXPECT_EQ(CoinsOnBoard(), 0) << "no coin to take a second time on the retry";
    Swipe({1.0f, 0.0f});
    Settle();
    ASSERT_EQ(State(), "States.SResult");
    EXPECT_EQ(Game::Prefs().coins, 2) << "banked once";
}

TEST_F(CoinsAndBudget, TheLastMoveEndingWithABotLeftLosesTheLevel) {
    // the bot is walled into a pocket the runner never enters
    Play(Grid({"..#0", "R.#."}), 1);
    EXPECT_EQ(Game::Data().Get<std::string>("moves_left", ""), "1");
    EXPECT_TRUE(Game::Data().Get<bool>("moves_limited", false));
    int cheered = -1;
    Game::Event().Bind(Tagalong::Events::kLevelLost,
                       KestrelTools::Core::Handler<int>::Of(this, 2, [&cheered](const int& left) { cheered = left; }));
    Swipe({1.0f, 0.0f});
    EXPECT_EQ(Game::Data().Get<std::string>("moves_left", ""), "0");
    Frames(40);  // the move has settled, the bot left cheers before the loss is told
    EXPECT_EQ(cheered, 1);
    EXPECT_EQ(Units().GetChild(0)->object().GetComponent<engine::Animator>()->currentState(), "Cheer");
    EXPECT_EQ(State(), "States.SPlay");
    Settle();
    EXPECT_EQ(State(), "States.SMessage");
    EXPECT_EQ(Game::Data().Get<std::string>("message_text", ""), "YOU LOSE");
    EXPECT_EQ(Game::Data().Get<std::string>("message_detail", ""), "OUT OF MOVES: 1 BOT LEFT");
    EXPECT_EQ(Game::Data().Get<std::string>("message_button_text", ""), "RESTART");
    Game::Fsm().Signal("msg_ok");
    PlayAgain();
    EXPECT_EQ(Game::Data().Get<std::string>("moves_left", ""), "1") << "the restart has the whole budget again";
}

TEST_F(CoinsAndBudget, NoMoveBeyondTheBudgetAndSwipesUsedUpInASlideCostNothing) {
    // the bot is walled in for good
    Play(Grid({"..#0", "R.##", "...."}), 2);
    Swipe({0.0f, -1.0f});
    Swipe({1.0f, 0.0f});  // while the runner slides: used up without a move
    EXPECT_EQ(Game::Data().Get<std::string>("moves_left", ""), "1");
    Settle();
    Swipe({1.0f, 0.0f});
    Frames(20);  // the runner has arrived; the level is not yet counted as lost
    ASSERT_EQ(State(), "States.SPlay");
    Swipe({-1.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(builder->rules().runner(), glm::ivec2(3, 0)) << "no move beyond the budget";
    EXPECT_EQ(Game::Data().Get<std::string>("moves_left", ""), "0");
    Settle();
    EXPECT_EQ(Game::Data().Get<std::string>("message_text", ""), "YOU LOSE");
}

TEST_F(CoinsAndBudget, ASwipeIntoAWallIsAMoveAndCanBeTheLast) {
    Play(Grid({"..#0", "R.#."}), 1);
    Swipe({-1.0f, 0.0f});
    Settle();
    EXPECT_EQ(Game::Data().Get<std::string>("message_text", ""), "YOU LOSE");
}

TEST_F(CoinsAndBudget, AnInstantLastCatchWinsRatherThanLoses) {
    // with instant slides the catch is seen in the physics step after the move has ended
    Play(Grid({"R..0"}), 1, 0.0f);
    Swipe({1.0f, 0.0f});
    Settle();
    EXPECT_EQ(State(), "States.SResult");
}

// A coin where the runner stops, with the last bot caught on the way or at the very end: at a
// low frame rate the catch and the coin come in one physics step, the catch first, and the
// coin still counts for the win that banks it.
struct LastCoinCase {
    const char* name;
    std::vector<std::string> grid;  // the coin lies on the runner's last cell, (4, 0)
    int fps;
};

void PrintTo(const LastCoinCase& c, std::ostream* os) { *os << c.name << " at " << c.fps << " fps"; }

class LastCoin : public CoinsAndBudget, public ::testing::WithParamInterface<LastCoinCase> {};

TEST_P(LastCoin, IsBankedWithTheWin) {
    const LastCoinCase& c = GetParam();
    Tagalong::LevelData level = Grid(c.grid);
    level.coins = {{4, 0}};
    Play(level, 0, 0.1f, 1.0f);  // the bot refuses the runner's row: it stays
    Swipe({1.0f, 0.0f});
    Frames(c.fps * 2, 1.0f / static_cast<float>(c.fps));
    ASSERT_EQ(State(), "States.SResult");
    EXPECT_EQ(Game::Prefs().coins, 1);
    EXPECT_EQ(Game::Data().Get<std::string>("result_earned", ""), "+1");
}

std::vector<LastCoinCase> LastCoinCases() {
    std::vector<LastCoinCase> cases;
    for (int fps : {10, 30, 60}) {
        cases.push_back({"OnTheLastBotsCell", {"R...0"}, fps});
        cases.push_back({"BeyondTheLastBot", {"R.0.."}, fps});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, LastCoin, ::testing::ValuesIn(LastCoinCases()), [](const auto& info) {
    return std::string(info.param.name) + "At" + std::to_string(info.param.fps) + "fps";
});

TEST_F(CoinsAndBudget, AWinLeavesItsMovesAndStarsForTheFlow) {
    Tagalong::LevelData level = Grid({"R..0", "####"});
    level.stars = {1, 2};
    Play(level, 5);
    EXPECT_EQ(Game::Data().Get<std::string>("level_name", ""), "Drawn");
    EXPECT_EQ(Game::Data().Get<int>("stars_in_reach", 0), 3);
    EXPECT_EQ(Game::Data().Get<std::string>("stars_in_reach_moves", ""), "IN 1");
    Swipe({0.0f, -1.0f});
    Settle();
    EXPECT_EQ(Game::Data().Get<int>("stars_in_reach", 0), 2) << "counted down as moves are used";
    EXPECT_EQ(Game::Data().Get<std::string>("stars_in_reach_moves", ""), "IN 1");
    Swipe({0.0f, 1.0f});
    Settle();
    EXPECT_EQ(Game::Data().Get<int>("stars_in_reach", 0), 1);
    EXPECT_EQ(Game::Data().Get<std::string>("stars_in_reach_moves", ""), "");
    Swipe({1.0f, 0.0f});
    Settle();
    ASSERT_EQ(State(), "States.SResult") << "two swipes into walls, then the catch";
    EXPECT_EQ(Game::Data().Get<int>("moves_used", 0), 3);
    EXPECT_EQ(Game::Data().Get<int>("result_stars", 0), 1);
    EXPECT_EQ(Game::Data().Get<std::string>("result_marks", ""), "3 MOVES: 2 STARS NEED 2 OR FEWER");
    EXPECT_EQ(Game::Stars().StarsOf("Drawn"), 1);
}

// Pausing stops the slides with the contacts: whatever the move would have brought
// arrives after CONTINUE, however long the pause and wherever in the move it fell.
struct PauseCase {
    const char* name;
    std::vector<std::string> grid;
    int moves;
    float suicideChance;  // 1: a bot never enters the runner's row or column
    int pauseAfter;       // frames after the swipe
    const char* state;
    int coins;  // banked
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class PauseMidMove : public CoinsAndBudget, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseMidMove, TheMovesOutcomeArrivesAfterTheResume) {
    const PauseCase& c = GetParam();
    Play(Grid(c.grid), c.moves, 0.1f, c.suicideChance);
    Swipe({1.0f, 0.0f});
    Frames(c.pauseAfter);
    Game::Fsm().Signal("pause");
    Frames(200);
    ASSERT_EQ(State(), "States.SMessage") << "still paused";
    Game::Fsm().Signal("pause");
    Settle();
    EXPECT_EQ(State(), c.state);
    EXPECT_EQ(Game::Prefs().coins, c.coins);
    if (c.moves > 0) {
        EXPECT_EQ(Game::Data().Get<std::string>("message_text", ""), "YOU LOSE");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PauseMidMove,
    ::testing::Values(
        PauseCase{"CoinThenCatchWinsWithTheCoin", {"R.$.0"}, 0, 1.0f, 2, "States.SResult", 1},
        PauseCase{"BotSlidesInFrontOfTheCoin", {".#0#.", "R..$."}, 0, 0.0f, 2, "States.SResult", 1},
        PauseCase{"CatchAtTheEndWins", {"R...0"}, 0, 1.0f, 20, "States.SResult", 0},
        PauseCase{"LastMoveLosesWhilePausedInTheSlide", {"..#0", "R.#."}, 1, 1.0f, 2, "States.SMessage", 0},
        PauseCase{"LastMoveLosesWhilePausedInTheGrace", {"..#0", "R.#."}, 1, 1.0f, 14, "States.SMessage", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace level_test
