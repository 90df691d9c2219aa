// What coins buy in a level, in the shipped play world: an undo takes the last move back
// whole (the same swipe then makes the same move), a hint shows the planner's swipe, and a
// lost level continues with more moves once.
#include <sstream>

#include "game/flow/game_names.h"
#include "game/flow/shop.h"
#include "game/level/z_coin.h"
#include "tests/game/level/level_fixture.h"

namespace level_test {
namespace {

class Boosters : public LevelTest {
protected:
    Boosters() {
        WriteContent("Shop.json", R"({"skins": [{"id": "classic", "name": "CLASSIC", "figure": "figures/Runner"}],
            "hintPrice": 2, "undoPrice": 3, "continuePrice": 6, "continueMoves": 5, "freeUndos": 1,
            "freeHintLevels": 1})");
    }
    void Play(const Tagalong::LevelData& level, int coins) {
        LevelTest::Play(level, 0.5f, 0.1f, 7);
        Game::Prefs().coins = coins;
        Settle();
    }
    // Everything the player can tell of the board, and what the rules hold of it.
    std::string Board() {
        std::ostringstream out;
        const auto& r = builder->rules();
        out << "runner " << r.runner().x << "," << r.runner().y << " bots " << Data("bot_cells") << " plan "
            << Data("bot_plans") << " moves " << r.movesMade() << " left " << Data("moves_left") << " caught "
            << Data("bots_left") << " coins " << Game::Data().Get<int>("pending_coins", 0) << "/" << CoinsOnBoard()
            << " taken [" << Game::Data().Get<std::string>("coins_taken_Drawn", "") << "] figures "
            << Units().childCount() - 1;
        return out.str();
    }
    std::string Data(const std::string& key) { return Game::Data().Get<std::string>(key, "(none)"); }
    bool Active(const char* event) { return Game::Data().Get<bool>(std::string("btn_") + event + "_active", false); }
    int CoinsOnBoard() {
        engine::Transform* group = builder->transform().Find("CoinsGroup");
        int n = 0;
        for (int i = 0; group && i < group->childCount(); ++i)
            if (auto* coin = group->GetChild(i)->object().GetComponent<Tagalong::ZCoin>()) n += !coin->taken();
        return n;
    }
    // A level of one move whose bot is walled in, lost with `coins` banked: the loss message shows.
    void LoseWith(int coins) {
        Tagalong::LevelData level = Grid({"0#..", "##..", "...R"});
        level.moves = 1;
        Play(level, coins);
        Swipe({0.0f, 1.0f});
        Frames(120);
        ASSERT_EQ(State(), "States.SMessage");
    }
    void Undo() {
        Game::Event().Invoke("play_undo", std::string());
        Frames(2);
    }
    // A swipe right, taken back: the board is as it was, cell for cell, and the same swipe
    // then leaves it as the first did.
    void UndoAndSwipeAgain(const Tagalong::LevelData& level) {
        Play(level, 0);
        const std::string before = Board();
        Swipe({1.0f, 0.0f});
        Settle();
        const std::string after = Board();
        ASSERT_NE(after, before);
        ASSERT_TRUE(Active("play_undo"));
        EXPECT_EQ(Data("undos_left"), "1");
        EXPECT_EQ(Data("undo_cost"), "FREE");
        Undo();
        EXPECT_EQ(Board(), before);
        Settle();
        EXPECT_EQ(Board(), before) << "and stays so once the board has settled";
        Swipe({1.0f, 0.0f});
        Settle();
        EXPECT_EQ(Board(), after);
        EXPECT_EQ(Errors(), 0);
    }
};

// Bot 1 is walled in beside the runner's row, so a swipe right takes the coin and catches it.
Tagalong::LevelData CatchAndCoin() {
    Tagalong::LevelData level = Grid({"0..##", "R$.1#", "...##"});
    level.moves = 6;
    return level;
}
// A sleeper, who keeps its own count of moves, beside a stop that ends slides.
Tagalong::LevelData Sleeper() {
    Tagalong::LevelData level = Grid({"0....", ".....", "R...1"});
    level.sleepers = {1};
    level.stops = {{2, 1}};
    level.moves = 6;
    return level;
}

TEST_F(Boosters, AnUndoTakesACatchAndACoinBackAndTheSameSwipeThenTakesThemAgain) { UndoAndSwipeAgain(CatchAndCoin()); }

TEST_F(Boosters, AnUndoTakesASleepersMoveBackAndTheSameSwipeThenMakesTheSameMove) { UndoAndSwipeAgain(Sleeper()); }

TEST_F(Boosters, TheFreeUndoThenOnesPaidForAndNoneOnceTheLevelIsDecided) {
    Play(CatchAndCoin(), 4);
    Swipe({0.0f, 1.0f});
    Settle();
    Undo();  // the free one
    EXPECT_EQ(Data("moves_left"), "6");
    EXPECT_EQ(Data("undo_cost"), "3 COINS");
    EXPECT_EQ(Data("undos_left"), "0");
    EXPECT_FALSE(Active("play_undo")) << "no move to take back";
    Swipe({0.0f, 1.0f});
    Settle();
    ASSERT_TRUE(Active("play_undo"));
    Undo();
    EXPECT_EQ(Game::Prefs().coins, 1);
    EXPECT_EQ(Data("moves_left"), "6");
    Swipe({0.0f, 1.0f});
    Settle();
    EXPECT_FALSE(Active("play_undo")) << "one coin does not pay for one";
    Undo();
    EXPECT_EQ(Data("moves_left"), "5");
    EXPECT_EQ(Game::Prefs().coins, 1);

    // a win is not undone
    Game::Shop().undos = 1;
    Play(Grid({"R.0#"}), 0);
    Swipe({1.0f, 0.0f});
    Settle();
    ASSERT_EQ(State(), "States.SResult");
    EXPECT_FALSE(Active("play_undo"));
}

TEST_F(Boosters, AHintShowsThePlannersSwipeFreeOnceInTheFirstLevelsThenForCoins) {
    // both bots walled in: a swipe right catches bot 1, bot 0 stays out of reach
    Play(Grid({"0#..", "###.", "R.1#"}), 2);
    EXPECT_EQ(Data("hint_cost"), "FREE");
    EXPECT_EQ(Data("hint_swipe"), "");
    const std::string plan = Data("bot_plans");
    Game::Event().Invoke("play_hint", std::string());
    EXPECT_EQ(Data("hint_swipe"), "right");
    EXPECT_EQ(Data("hint_cost"), "2 COINS");
    EXPECT_FALSE(Active("play_hint")) << "one at a time";
    Game::Event().Invoke("play_hint", std::string());
    EXPECT_EQ(Game::Prefs().coins, 2) << "a hint shown is not paid for again";
    EXPECT_EQ(Data("bot_plans"), plan) << "nor does it change what the bots will do";
    Swipe({1.0f, 0.0f});
    Settle();
    EXPECT_EQ(Data("bots_left"), "1/2");
    EXPECT_EQ(Data("hint_swipe"), "") << "gone with the move";
    ASSERT_TRUE(Active("play_hint"));
    Game::Event().Invoke("play_hint", std::string());
    EXPECT_EQ(Game::Prefs().coins, 0);
    EXPECT_NE(Data("hint_swipe"), "");
    Swipe({-1.0f, 0.0f});
    Settle();
    EXPECT_FALSE(Active("play_hint")) << "no coins left for one";
    Game::Event().Invoke("play_hint", std::string());
    EXPECT_EQ(Data("hint_swipe"), "");
}

TEST_F(Boosters, BoostersBoughtWhileTheBoardIsShownAreReadyOnIt) {
    // the lobby's shop sells over the board already built for the next level
    Play(Grid({"0#..", "###.", "R.1#"}), 2);
    Game::Event().Invoke("play_hint", std::string());  // the free one
    Swipe({1.0f, 0.0f});
    Settle();
    Undo();  // the free one
    ASSERT_EQ(Data("hint_cost"), "2 COINS");
    ASSERT_TRUE(Tagalong::BuyBooster(engine, Tagalong::Booster::Hint));
    EXPECT_EQ(Data("hint_cost"), "1 READY");
    EXPECT_TRUE(Active("play_hint")) << "with no coins left, the stock pays";
    Swipe({1.0f, 0.0f});
    Settle();
    Game::Prefs().coins = 3;
    ASSERT_TRUE(Tagalong::BuyBooster(engine, Tagalong::Booster::Undo));
    EXPECT_EQ(Data("undo_cost"), "1 READY");
    EXPECT_EQ(Data("undos_left"), "1");
    EXPECT_TRUE(Active("play_undo"));
}

TEST_F(Boosters, ALostLevelContinuesOnceWithMoreMovesOnTheSameBoard) {
    LoseWith(7);
    EXPECT_TRUE(Game::Data().Get<bool>("message_continue", false));
    EXPECT_EQ(Data("continue_text"), "6 COINS, YOU HAVE 7");
    EXPECT_TRUE(Active("msg_continue"));
    const std::string cells = Data("bot_cells");
    Game::Fsm().Signal("msg_continue");
    Frames(2);
    ASSERT_EQ(State(), "States.SPlay");
    EXPECT_EQ(Game::Prefs().coins, 1);
    EXPECT_EQ(Data("moves_left"), "5");
    EXPECT_EQ(Data("lose_reason"), "");
    EXPECT_EQ(Data("bot_cells"), cells) << "the same board";
    EXPECT_NE(Data("bot_plans"), "") << "its next plan shown";
    for (int i = 0; i < 5; ++i) {
        Swipe({i % 2 ? 1.0f : -1.0f, 0.0f});
        Frames(i < 4 ? 30 : 120);
    }
    ASSERT_EQ(State(), "States.SMessage") << "lost again";
    EXPECT_FALSE(Game::Data().Get<bool>("message_continue", true)) << "once a try";
    Game::Fsm().Signal("msg_continue");
    EXPECT_EQ(State(), "States.SMessage");
    EXPECT_EQ(Game::Prefs().coins, 1);
}

TEST_F(Boosters, AContinueTheCoinsDoNotPayForIsOfferedButItsButtonRests) {
    LoseWith(5);
    EXPECT_EQ(Data("continue_text"), "6 COINS, YOU HAVE 5");
    EXPECT_FALSE(Active("msg_continue"));
    Game::Fsm().Signal("msg_continue");
    EXPECT_EQ(State(), "States.SMessage");
    EXPECT_EQ(Game::Prefs().coins, 5);
}

}  // namespace
}  // namespace level_test
