// What the level checker reports, on small drawn levels.
#include <functional>
#include <ostream>

#include "game/level/level_check.h"
#include "tests/game/level/level_fixture.h"

namespace level_test {
namespace {

using Tagalong::LevelData;
using Tagalong::LevelIssue;

// One level and the whole report it must give. The lists are compared entry by entry, so the order
// in which the checker reports counts as well as the wording.
struct ReportCase {
    const char* name;
    // Drawn as Grid() reads it, top row first, while the cells named in the messages count y from
    // the bottom.
    std::vector<std::string> grid;
    std::function<void(LevelData&)> edit;  // a change the drawing cannot show
    std::vector<std::string> errors;       // "where: what"
    std::vector<std::string> warnings;
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

// Flattens issues to the table's "where: what" form; an issue tied to no field has an empty where
// and stands as its text alone, without the colon.
std::vector<std::string> Texts(const std::vector<LevelIssue>& issues) {
    std::vector<std::string> out;
    out.reserve(issues.size());
    for (const auto& i : issues) out.push_back(i.where.empty() ? i.what : i.where + ": " + i.what);
    return out;
}

class Report : public ::testing::TestWithParam<ReportCase> {};

// The last argument of CheckLevel is the number of games to autoplay. With 0 the report holds just
// what follows from the board and its figures, so no expected text depends on how the bots' draws
// fall.
TEST_P(Report, NamesEveryFaultByField) {
    const ReportCase& c = GetParam();
    LevelData level = Grid(c.grid);
    if (c.edit) c.edit(level);
    const Tagalong::LevelReport report = Tagalong::CheckLevel(level, 0.5f, 0);
    EXPECT_EQ(Texts(report.errors), c.errors);
    EXPECT_EQ(Texts(report.warnings), c.warnings);
}

// Sliding right, up, left and down takes the runner round all four corners of this 3x2 board and
// over its six cells, so the drawing alone gives no error and no warning. Whatever a case reports
// comes from its edit.
const std::vector<std::string> kOpen{"...", "R.0"};
// For the boards with "##.##" in the middle: along the bottom row the runner stops at (0, 0) or
// (4, 0) but not at (2, 0), so it never turns up through the gap at (2, 1) and the five cells
// above stay uncrossed.
const char* const kTopRowHidden = "cells the runner never crosses: (2, 1) (0, 2) (1, 2) (2, 2) (3, 2) (4, 2)";

// The edits run after Grid() has filled the level, so an entry they push comes after the drawn
// ones: with one '#' drawn, an added wall is walls[1]. In the phone cases the view is one cell
// wider than the board, so 16 cells make 17 across and the limit of 15 leaves room for 14.
INSTANTIATE_TEST_SUITE_P(
    Table, Report,
    ::testing::Values(
        ReportCase{"Playable", kOpen, nullptr, {}, {}},
        ReportCase{"NoGrid",
                   kOpen,
                   [](LevelData& l) {
                       // The drawn runner and bot now lie off a grid 0 wide, yet the size is the
                       // one error expected: a size that cannot be played ends the report before
                       // any cell is looked at.
                       l.levelSize = {0, 2};
                   },
                   {"levelSize: 0x2 is not a grid the game plays: each side from 1 to 64"},
                   {}},
        ReportCase{"LargerThanTheGamePlays",
                   kOpen,
                   [](LevelData& l) {
                       // One past the limit of 64. The warning about width must not follow, though
                       // 65 is far too wide for a phone.
                       l.levelSize = {65, 2};
                   },
                   {"levelSize: 65x2 is not a grid the game plays: each side from 1 to 64"},
                   {}},
        ReportCase{"FiguresOffTheGridOrOnWalls",
                   {"#..", "R.0"},
                   [](LevelData& l) {
                       // Moves the runner onto the drawn wall. The errors come in the order walls,
                       // startPos, bots, whatever the order of the edits, and no fault of reach is
                       // added to them.
                       l.startPos = {0, 1};
                       l.bots.push_back({3, 0});
                       l.walls.push_back({-1, 0});
                   },
                   {"walls[1]: (-1, 0) is outside the 3x2 grid", "startPos: (0, 1) is a wall",
                    "bots[1]: (3, 0) is outside the 3x2 grid"},
                   {}},
        ReportCase{"TwoFiguresInOneCell",
                   kOpen,
                   [](LevelData& l) {
                       // Replaces the drawn bot. The fault is named on the later of two entries
                       // and points back to the earlier: bots[2] against bots[0].
                       l.bots = {{2, 0}, {0, 0}, {2, 0}};
                   },
                   {"bots[1]: is the runner's cell, startPos", "bots[2]: (2, 0) is also bots[0]"},
                   {}},
        ReportCase{"NoBot", {"...", "R.."}, nullptr, {"bots: no bot: there is nothing to catch"}, {}},
        // walled into a pocket the runner's slides never enter
        ReportCase{"BotOutOfReach",
                   {"..#0", "R.#."},
                   nullptr,
                   {"bots[0]: the runner can never reach (3, 1)"},
                   {"cells the runner never crosses: (3, 0) (3, 1)"}},
        // alone, the bot slides along its row from end to end and never stops above the gap;
        // another bot could stop it there
        ReportCase{"LoneBotNeverStopsAboveTheWayOut",
                   {"0....", "##.##", "R...."},
                   nullptr,
                   {"bots[0]: the runner can never reach (0, 2)"},
                   {kTopRowHidden}},
        ReportCase{"BotsStopEachOtherAnywhere", {"01...", "##.##", "R...."}, nullptr, {}, {kTopRowHidden}},
        ReportCase{"RepeatedWall",
                   {"#..", "R.0"},
                   [](LevelData& l) {
                       // A second wall in a cell changes nothing in play, so this is a warning and
                       // not an error, unlike two bots in one cell.
                       l.walls.push_back({0, 1});
                   },
                   {},
                   {"walls[1]: (0, 1) repeats walls[0]"}},
        ReportCase{"TooWideForAPhone",
                   {"R..............0"},
                   nullptr,
                   {},
                   {"levelSize: 16x1 is too wide for a portrait phone: the view is 17 cells across, at most 15 stay "
                    "easy to see"}},
        ReportCase{"CoinsOffTheGridOnWallsOrTwiceInACell",
                   {"#.$", "R.0"},
                   [](LevelData& l) {
                       // The drawn coin at (2, 1) is coins[0], so these are coins[1] to coins[4],
                       // each with one fault: a wall, off the grid, the runner's cell, a repeat.
                       l.coins.insert(l.coins.end(), {{0, 1}, {5, 0}, {0, 0}, {2, 1}});
                   },
                   {"coins[1]: (0, 1) is a wall", "coins[2]: (5, 0) is outside the 3x2 grid",
                    "coins[3]: is the runner's cell, startPos", "coins[4]: (2, 1) is also coins[0]"},
                   {}},
        ReportCase{"CoinOffTheRunnersSlides",
                   {"..#$", "R.#0"},
                   nullptr,
                   {"bots[0]: the runner can never reach (3, 0)",
                    "coins[0]: the runner never crosses (3, 1), so the coin can never be taken"},
                   {"cells the runner never crosses: (3, 0) (3, 1)"}},
        ReportCase{"BadBudgetAndMarks",
                   kOpen,
                   [](LevelData& l) {
                       // Both fields are at fault and both are named in one report. The marks run
                       // from the stricter to the looser, so {4, 3} would ask fewer moves for two
                       // stars than for three.
                       l.moves = -2;
                       l.stars = {4, 3};
                   },
                   {"moves: is negative; 0 or leaving it out means no budget",
                    "stars: expected [three_star_moves, two_star_moves], 1 or more, the first no larger than the "
                    "second"},
                   {}},
        ReportCase{"TwoStarMarkBeyondTheBudget",
                   kOpen,
                   [](LevelData& l) {
                       // A win takes 3 moves at most and two stars are given up to 5: one or two
                       // moves earn three stars, three moves earn two, and one star is out of
                       // reach. The level still plays, hence a warning.
                       l.moves = 3;
                       l.stars = {2, 5};
                   },
                   {},
                   {"stars: the two-star mark 5 is beyond the budget of 3 moves, so no win earns one star"}},
        ReportCase{"PiecesOffTheGridOnWallsOrOnAnother",
                   {"#.*", "R.0"},
                   [](LevelData& l) {
                       // The drawn stop at (2, 1) is stops[0] and has the cell first, so the arrow
                       // and the portal's end laid on it later are the ones named. The portal's
                       // other end, at (1, 0), is on free floor and draws no error.
                       l.stops.push_back({5, 0});
                       l.arrows.push_back({0, 1, "down"});
                       l.arrows.push_back({2, 1, "left"});
                       l.portals.push_back({{1, 0}, {2, 1}});
                   },
                   {"stops[1]: (5, 0) is outside the 3x2 grid", "arrows[0]: (0, 1) is a wall",
                    "arrows[1]: (2, 1) holds stops[0] already: one piece a cell",
                    "portals[0].b: (2, 1) holds stops[0] already: one piece a cell"},
                   {}},
        ReportCase{"APortalOfOneCellAndSleepersThatAreNoBots",
                   kOpen,
                   [](LevelData& l) {
                       // Sleepers are indices into bots. With one bot drawn, 0 is the sole valid
                       // index, so the 1 names no bot and the second 0 repeats the first.
                       l.portals.push_back({{1, 1}, {1, 1}});
                       l.sleepers = {0, 1, 0};
                   },
                   {"portals[0]: a and b are both (1, 1): a portal joins two cells",
                    "sleepers[1]: 1 is no bot: bots counts from 0 to 0", "sleepers[2]: repeats sleepers[0]"},
                   {}},
        // the pocket of BotOutOfReach, with a way in through a portal
        ReportCase{"APortalLeadsToABotOtherwiseOutOfReach", {"A.#0", "R.#A"}, nullptr, {}, {}},
        ReportCase{"TooDeepForAPhone",
                   {"0", ".", ".", ".", "R"},
                   nullptr,
                   {},
                   {"levelSize: 1x5 is too deep for a portrait phone: at 1 wide, 3 rows fit between the screen's "
                    "bars"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelCheckAutoplay, CountsTheSwipesOfEveryWin) {
    // one swipe right catches the bot, whatever it does: it can only stay
    const Tagalong::LevelReport report = Tagalong::CheckLevel(Grid({"R.0"}), 0.5f, 20);
    ASSERT_TRUE(report.autoplay);
    EXPECT_EQ(report.autoplay->seeds, 20);
    EXPECT_EQ(report.autoplay->Won(), 20);
    EXPECT_EQ(report.autoplay->Median(), 1);
    EXPECT_EQ(report.autoplay->Percentile90(), 1);
}

// The coins a careful player takes: those its slides cross in the games won within the
// budget. Here every game's one swipe crosses both.
TEST(LevelCheckAutoplay, CountsTheCoinsTheWonGamesTake) {
    LevelData level = Grid({"R$$0"});
    level.moves = 1;
    const Tagalong::LevelReport report = Tagalong::CheckLevel(level, 0.5f, 20);
    ASSERT_TRUE(report.autoplay);
    // Asserted because the list of coins below has one entry for each game won within the budget,
    // so its length of 20 follows from this.
    ASSERT_EQ(report.autoplay->WonWithin(1), 20);
    EXPECT_EQ(report.autoplay->coins, std::vector<int>(20, 2));
    EXPECT_EQ(report.autoplay->MedianCoins(), 2);
}

TEST(LevelCheckAutoplay, ATightBudgetIsReportedWithABudgetThatWouldDo) {
    // the bot flees round a few walls, so the chase takes a few swipes, by luck
    LevelData level = Grid({".....0", ".#..#.", "...#..", ".#....", "...#.#", "R....."});
    const Tagalong::LevelReport free = Tagalong::CheckLevel(level, 0.5f, 50);
    ASSERT_TRUE(free.suggestion);
    // Refers into `free`, which is kept unchanged to the end of the test, while `level` gets two
    // different budgets.
    const auto& a = *free.autoplay;
    ASSERT_GT(a.SwipesToWin(50), 1) << "the level must take luck for the case to mean anything";

    // Holds `level` by reference, so each call checks the budget set just before it. The other
    // warnings are left out, as this board may draw some that have nothing to do with moves.
    auto budgetWarnings = [&level] {
        std::vector<std::string> out;
        for (const auto& w : Tagalong::CheckLevel(level, 0.5f, 50).warnings)
            if (w.where == "moves") out.push_back(w.what);
        return out;
    };
    // SwipesToWin(50) is the fewest swipes that win half the games, so one fewer wins under half,
    // well below the 80% asked for. Were it 1, the budget would become 0, which means none; the
    // assertion above rules that out.
    level.moves = a.SwipesToWin(50) - 1;
    // The count of games won is taken from the run without a budget. It matches as long as the
    // same 50 games are played the same way whether or not a budget is set.
    EXPECT_EQ(
        budgetWarnings(),
        std::vector<std::string>{"the autoplayer wins within " + std::to_string(level.moves) + " moves in " +
                                 std::to_string(a.WonWithin(level.moves)) + " of 50 games, under 80%; a budget of " +
                                 std::to_string(free.suggestion->moves) + " wins 90%"});
    level.moves = free.suggestion->moves;
    EXPECT_TRUE(budgetWarnings().empty());
}

// The value is taken at a rank, with no averaging: for 1 to 10 the median is the fifth, 5 and not
// 5.5, and the ninetieth percentile the ninth. Ranks count the games won, here 10, and not the 20
// played. With no win the median is 0.
TEST(LevelCheckAutoplay, MedianAndNinetiethPercentileByRank) {
    Tagalong::AutoplayStats stats{20, {}};
    for (int i = 1; i <= 10; ++i) stats.swipes.push_back(i);
    EXPECT_EQ(stats.Median(), 5);
    EXPECT_EQ(stats.Percentile90(), 9);
    stats.swipes = {4};
    EXPECT_EQ(stats.Median(), 4);
    EXPECT_EQ(stats.Percentile90(), 4);
    stats.swipes.clear();
    EXPECT_EQ(stats.Median(), 0);
}

TEST(LevelCheckAutoplay, SuggestedBudgetAndStarMarks) {
    struct Case {
        std::vector<int> swipes;  // of 20 games
        int moves;
        std::vector<int> stars;
    };
    const std::vector<int> steady(20, 4), spread{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    std::vector<int> twoWays(12, 8);
    twoWays.insert(twoWays.end(), 8, 12);
    // In spread the marks and the budget are the swipes that win 50, 75 and 90% of the games: 10,
    // 15 and 18. In steady all three would be 4, so the second star is moved up to 5 to set it
    // apart from the first, and the budget goes with it.
    for (const Case& c : {Case{steady, 5, {4, 5}}, Case{spread, 18, {10, 15}}, Case{twoWays, 12, {8, 12}}}) {
        const auto s = Tagalong::Suggest({20, c.swipes});
        ASSERT_TRUE(s);
        EXPECT_EQ(s->moves, c.moves);
        EXPECT_EQ(s->stars, c.stars);
    }
    std::vector<int> lucky(17, 8);
    lucky.insert(lucky.end(), 3, 9);  // three in four win in 8: the second star still leaves two moves more
    EXPECT_EQ(Tagalong::Suggest({20, lucky})->stars, (std::vector<int>{8, 10}));
    // 18 of the 20 games are won within 9 swipes, but a budget of 9 would lie below the two-star
    // mark of 10, so it is raised to meet it.
    EXPECT_EQ(Tagalong::Suggest({20, lucky})->moves, 10);
    EXPECT_FALSE(Tagalong::Suggest({20, {1, 2, 3}})) << "won in too few games to suggest anything";
}

// Shares are of the 20 games played, so 25% is 5 games, won within 5 swipes, and 50% is all 10
// wins. 51% would take 10.2 games, more than were won, and 0 stands for "never".
TEST(LevelCheckAutoplay, SharesWonCountEveryGamePlayed) {
    // 10 of 20 games won, in 1 to 10 swipes; the other ten never
    Tagalong::AutoplayStats stats{20, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
    EXPECT_EQ(stats.WonWithin(0), 0);
    EXPECT_EQ(stats.WonWithin(4), 4);
    EXPECT_EQ(stats.WonWithin(99), 10);
    EXPECT_EQ(stats.SwipesToWin(25), 5);
    EXPECT_EQ(stats.SwipesToWin(50), 10);
    EXPECT_EQ(stats.SwipesToWin(51), 0) << "no number of swipes wins more than half";
}

}  // namespace
}  // namespace level_test
