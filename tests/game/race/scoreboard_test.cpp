/*
 * Drives the scoreboard through the game's global data and events and reads its rows back as text.
 * Setting "scoreboard" redraws a living board at once, without a frame in between, and
 * "reset_level" replaces the list and the round time with empty values. The first tests build
 * boards in code; the later ones take them from scene files, to follow the bindings through a
 * scene change and the reset through a level load.
 */
#include <gtest/gtest.h>

#include "game/flow/game.h"
#include "game/race/board_time.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/game/race/race_fixture.h"
#include "toolkit/core/handler.h"

namespace race_test {
namespace {

using KestrelTools::Core::TimeSpan;
using Rows = std::vector<std::optional<std::string>>;

struct BoardCase {
    const char* name;
    std::vector<std::pair<const char*, double>> records;  // name, seconds
    // Rows built on the board, which may be more or fewer than the records.
    int rows;
    Rows expected;
    friend void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.name; }
};

class BoardShows : public RaceTest, public testing::WithParamInterface<BoardCase> {};

// Fastest first, equal times in list order, rows beyond the records hidden.
TEST_P(BoardShows, SortedRecords) {
    const BoardCase& c = GetParam();
    auto& board = MakeBoard(c.rows);
    auto list = std::make_shared<race::BotList>();
    for (const auto& [name, seconds] : c.records) list->push_back(Record(name, seconds));
    // Copies the pointers, so the comparison at the end notices a changed order or a replaced
    // record, but not an edit inside a record.
    const race::BotList stored = *list;
    // No frame runs before or after this, so the board must be listening as soon as it is added
    // and must redraw inside Set.
    Game::Data().Set("scoreboard", list);
    EXPECT_EQ(Shown(board), c.expected);
    EXPECT_EQ(*list, stored);  // the board sorts a copy
}

// In the tie case 83.5 s is 1 min 23 s 500 ms for both "first" and "second"; they keep their list
// order behind "fast", and the fourth row has no record left.
INSTANTIATE_TEST_SUITE_P(Cases, BoardShows,
                         testing::Values(BoardCase{"TiesKeepListOrder",
                                                   {{"first", 83.5}, {"fast", 12.25}, {"second", 83.5}},
                                                   4,
                                                   {"fast 00:12:250", "first 01:23:500", "second 01:23:500",
                                                    std::nullopt}},
                                         BoardCase{"MoreRecordsThanRows",
                                                   {{"e", 50}, {"a", 10}, {"d", 40}, {"b", 20}, {"c", 30}},
                                                   3,
                                                   {"a 00:10:000", "b 00:20:000", "c 00:30:000"}},
                                         BoardCase{"EmptyList", {}, 2, {std::nullopt, std::nullopt}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second case is 3723 s and 4 ms at 10,000 ticks a millisecond, plus 9,000 ticks that are cut:
// 62 minutes show as 02. Likewise 3599.9999 s must stay 59:59:999 and not round up to the next
// minute.
TEST(BoardTime, MinutesSecondsMilliseconds) {
    struct {
        TimeSpan time;
        const char* expected;
    } cases[] = {
        {TimeSpan::FromTicks(0), "00:00:000"},
        // 1 h 2 min 3 s 4.9 ms: hours dropped, the sub-millisecond part cut
        {TimeSpan::FromTicks(((62LL * 60 + 3) * 1000 + 4) * 10'000 + 9'000), "02:03:004"},
        {TimeSpan::FromSeconds(3599.9999), "59:59:999"},
        {TimeSpan::FromSeconds(86400 + 60), "01:00:000"},  // days dropped too
        {TimeSpan::FromSeconds(-83.5), "01:23:500"},       // no sign, as the parts read
    };
    for (const auto& c : cases) EXPECT_EQ(race::BoardTime(c.time), c.expected) << c.time.ticks;
}

TEST_F(RaceTest, AbsentListOrNoneInItHidesOrSkips) {
    auto& board = MakeBoard(2);
    // The null record comes first, so skipping it must also close the gap: "solo" belongs in the
    // top row.
    auto list = std::make_shared<race::BotList>(race::BotList{nullptr, Record("solo", 1)});
    Game::Data().Set("scoreboard", list);
    EXPECT_EQ(Shown(board), (Rows{"solo 00:01:000", std::nullopt}));
    // A null list under the same type as before, which must hide the rows just as an empty list
    // does.
    Game::Data().Set("scoreboard", std::shared_ptr<race::BotList>());
    EXPECT_EQ(Shown(board), (Rows{std::nullopt, std::nullopt}));
}

TEST_F(RaceTest, ResetLevelEmptiesTheBoardAndTheRoundTime) {
    auto& board = MakeBoard(2);
    auto winner = Record("w", 5);
    // A sprite of its own lets the row's flag be recognised by pointer.
    winner->flag = std::make_shared<engine::Sprite>();
    Game::Data().Set("scoreboard", std::make_shared<race::BotList>(race::BotList{winner}));
    Game::Data().Set("round_time", TimeSpan::FromSeconds(9));
    auto* row = board.transform().GetChild(0)->object().GetComponent<race::ZScoreboardEntry>();
    EXPECT_EQ(row->flag->sprite, winner->flag);

    Game::Event().Invoke("reset_level");
    EXPECT_EQ(Shown(board), (Rows{std::nullopt, std::nullopt}));
    // The fallback of 1 s differs from the expected zero, so a round time that was removed instead
    // of reset would fail.
    EXPECT_EQ(Game::Data().Get("round_time", TimeSpan::FromSeconds(1)), TimeSpan{});
    auto stored = Game::Data().Get("scoreboard", std::shared_ptr<race::BotList>());
    // The reset must store an empty list, not a null one; a missing value would give the null
    // fallback and stop here.
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->empty());
}

// A board in a scene goes with it; its global bindings must go too.
TEST_F(RaceTest, DestroyedBoardIsNoLongerBound) {
    WriteContent("scenes/Board.json", R"({"objects": [{"name": "Board", "components": [{"type": "ZScoreboard"}],
        "children": [{"name": "Row", "components": [{"type": "ZScoreboardEntry"}]}]}]})");
    WriteContent("scenes/Other.json", R"({"objects": []})");
    engine.Boot("Board");
    Frames(1);
    ASSERT_NE(engine.FindFirstObjectOfType<race::ZScoreboard>(), nullptr);

    engine.scenes.LoadSceneAsync("Other");
    Frames(1);
    ASSERT_EQ(engine.FindFirstObjectOfType<race::ZScoreboard>(), nullptr);
    // A handler left behind by the board would be called here, after its component is gone.
    Game::Data().Set("scoreboard", std::make_shared<race::BotList>(race::BotList{Record("late", 1)}));
    Game::Event().Invoke("reset_level");
    // nothing is left on either name: a handler of another type binds without a type error
    int calls = 0;
    auto other = KestrelTools::Core::Handler<int>::Of(this, 1, [&](int) { ++calls; });
    EXPECT_NO_THROW(Game::Data().BindGlobal("scoreboard", other));
    EXPECT_NO_THROW(Game::Event().BindGlobal("reset_level", other));
    Game::Data().Set("scoreboard", 3);
    // The single call comes from the Set; binding to the two names made none.
    EXPECT_EQ(calls, 1);
}

// Built on the flow fixture and not on RaceTest, so the board has to come from the scene file
// written below.
class BoardInPlay : public testing_support::FlowTest {};

// The load state resets the level when the new scene is in and its components awake,
// before any of them has started.
TEST_F(BoardInPlay, EveryLevelLoadEmptiesTheBoardAndTheRoundTime) {
    WriteContent("scenes/Play.json", R"({"objects": [{"name": "Board", "components": [{"type": "ZScoreboard"}],
        "children": [{"name": "Row", "components": [{"type": "ZScoreboardEntry"}]}]}]})");
    // Both fallbacks differ from the reset values, so a value that was never stored cannot pass as
    // reset.
    auto expectReset = [this](const char* when) {
        EXPECT_EQ(Value("round_time", TimeSpan::FromSeconds(1)), TimeSpan{}) << when;
        auto stored = Value("scoreboard", std::shared_ptr<race::BotList>());
        ASSERT_NE(stored, nullptr) << when;
        EXPECT_TRUE(stored->empty()) << when;
    };
    BootToLobby();
    expectReset("after the first load");
    // Leftovers from a finished round: without them the second check would only see the values of
    // the first load again.
    Game::Data().Set("scoreboard", std::make_shared<race::BotList>(race::BotList{std::make_shared<race::BotInfo>()}));
    Game::Data().Set("round_time", TimeSpan::FromSeconds(9));
    Game::Fsm().Signal<std::string>("btn_play");
    // Loads the level a second time from play, and the two frames below let the load finish.
    Game::Fsm().Signal<std::string>("restart");
    Frames(2);
    ASSERT_EQ(State(), "States.SPlay");
    expectReset("after a restart");
}

}  // namespace
}  // namespace race_test
