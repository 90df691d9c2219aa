// The board's pieces in the grid rules: stops, arrows and portals take the runner's and the
// bots' slides alike, sleepers skip every second move, and a catch follows the whole way.
#include <optional>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "game/level/grid_rules.h"
#include "tests/game/level/level_fixture.h"

namespace {

using Tagalong::GridRules;
using Leg = GridRules::Leg;
using level_test::Grid;

constexpr glm::ivec2 kUp{0, 1}, kRight{1, 0};

}  // namespace

namespace Tagalong {
void PrintTo(const GridRules::Leg& l, std::ostream* os) {
    *os << "(" << l.from.x << ", " << l.from.y << ")->(" << l.to.x << ", " << l.to.y << ")";
}
}  // namespace Tagalong

namespace {

struct SlideCase {
    const char* name;
    std::vector<std::string> grid;
    int who;  // -1 the runner, else a bot's index
    glm::ivec2 dir;
    glm::ivec2 end;
    std::vector<Leg> legs = {};                     // the runner's way; empty: not looked at
    std::optional<glm::ivec2> from = std::nullopt;  // the runner slides from here, not its start
};

void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.name; }

class Slide : public ::testing::TestWithParam<SlideCase> {};

TEST_P(Slide, EndsWhereThePiecesTakeIt) {
    const SlideCase& c = GetParam();
    const Tagalong::LevelData level = Grid(c.grid);
    const GridRules rules(level, 0.0f);
    if (c.who < 0) {
        std::vector<Leg> legs;
        const glm::ivec2 from = c.from.value_or(level.startPos);
        EXPECT_EQ(rules.RunnerSlide(from, c.dir, legs), c.end);
        EXPECT_EQ(rules.GetMoveTarget(from, c.dir), c.end);
        if (!c.legs.empty()) {
            EXPECT_EQ(legs, c.legs);
        }
    } else {
        engine::Random rng(1);
        const glm::ivec2 src = level.bots[static_cast<size_t>(c.who)];
        EXPECT_EQ(rules.GetMoveTargetBot(src, c.dir, rng, level.bots), c.end);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stops, Slide,
    ::testing::Values(SlideCase{"TheRunnerEndsOnAStop", {"R.*.."}, -1, kRight, {2, 0}, {{{0, 0}, {2, 0}}}},
                      SlideCase{"TheRunnerLeavesTheStopItStandsOn", {"R*.."}, -1, kRight, {3, 0}, {}, {{1, 0}}},
                      SlideCase{"ABotEndsOnAStop", {"0.*..", "R...."}, 0, kRight, {2, 1}},
                      SlideCase{"ABotBeforeAStopEndsAtTheBot", {"0.1*.", "R...."}, 0, kRight, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Arrows, Slide,
    ::testing::Values(
        SlideCase{"TheRunnerTurnsAtAnArrow",
                  {"....", "....", "R..^"},
                  -1,
                  kRight,
                  {3, 2},
                  {{{0, 0}, {3, 0}}, {{3, 0}, {3, 2}}}},
        SlideCase{"AnArrowAtAWallEndsTheSlideOnIt", {"...#", "R..^"}, -1, kRight, {3, 0}},
        SlideCase{"AnArrowAlongTheSlidePassesIt", {"R.>.."}, -1, kRight, {4, 0}, {{{0, 0}, {4, 0}}}},
        SlideCase{"AnArrowTurnsASlideBack", {"R.<.."}, -1, kRight, {0, 0}, {{{0, 0}, {2, 0}}, {{2, 0}, {0, 0}}}},
        // (1, 0) turns the slide right a second time: the loop closes there
        SlideCase{"FacingArrowsEndOnTheOneThatClosesTheLoop",
                  {"R>.<."},
                  -1,
                  kRight,
                  {1, 0},
                  {{{0, 0}, {3, 0}}, {{3, 0}, {1, 0}}}},
        SlideCase{"ARingOfArrowsEndsWhereTheRoundWouldBegin",
                  {".>v.", "R^<.", "...."},
                  -1,
                  kRight,
                  {1, 1},
                  {{{0, 1}, {1, 1}}, {{1, 1}, {1, 2}}, {{1, 2}, {2, 2}}, {{2, 2}, {2, 1}}, {{2, 1}, {1, 1}}}},
        SlideCase{"TheRunnerLeavesTheArrowItStandsOn", {"R^.."}, -1, kRight, {3, 0}, {}, {{1, 0}}},
        SlideCase{"ABotTurnsAtAnArrow", {"....", "0..^", "R..."}, 0, kRight, {3, 2}},
        SlideCase{"ABotTurnedIntoTheRunnersCellStays", {"0..v", "...R"}, 0, kRight, {0, 1}},
        SlideCase{"ABotTurnedTowardsABotEndsOnTheArrow", {"..1", "0.^", "R.."}, 0, kRight, {2, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Portals, Slide,
    ::testing::Values(
        SlideCase{
            "TheRunnerGoesThroughAPortal", {"R.A..A.."}, -1, kRight, {7, 0}, {{{0, 0}, {2, 0}}, {{5, 0}, {7, 0}}}},
        SlideCase{"APortalPassesTheSlideOnTheWayItCame",
                  {"A...", "....", "R.A."},
                  -1,
                  kRight,
                  {3, 2},
                  {{{0, 0}, {2, 0}}, {{0, 2}, {3, 2}}}},
        SlideCase{"AWallBeyondTheExitEndsTheSlideOnThePortalEntered", {"R.A..A#"}, -1, kRight, {2, 0}},
        SlideCase{"AnExitAtTheEdgeEndsTheSlideOnThePortalEntered", {"..A", "...", "A..", "R.."}, -1, kUp, {0, 1}},
        SlideCase{"APortalRoundEndsWhereItWouldBeginAgain",
                  {".A.R.A"},
                  -1,
                  kRight,
                  {5, 0},
                  {{{3, 0}, {5, 0}}, {{1, 0}, {5, 0}}}},
        SlideCase{"ABotGoesThroughAPortal", {"0.A..A.", "R......"}, 0, kRight, {6, 1}},
        SlideCase{"ABotWhoseWayOutLeadsIntoTheRunnerStays", {"0.A..AR"}, 0, kRight, {0, 0}},
        SlideCase{"ABotWhoseExitABotBlocksEndsOnThePortalEntered", {"0.A..A1", "R......"}, 0, kRight, {2, 1}},
        SlideCase{"ABotEndsOnAStopBeyondAPortal", {"0A.A*.", "R....."}, 0, kRight, {4, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The plan keeps each bot's whole way: here the only way out of the corridor goes through a portal.
TEST(BoardPieces, APlanHoldsEachBotsWay) {
    const GridRules rules(Grid({"#######", "0.A.A..", "#######", "R......"}), 0.0f);
    engine::Random rng(4);
    const GridRules::Plan plan = rules.PlanBots(rng);
    EXPECT_EQ(plan.bots, (std::vector<glm::ivec2>{{6, 2}}));
    EXPECT_EQ(std::vector<Leg>(plan.routes.begin(0), plan.routes.end(0)),
              (std::vector<Leg>{{{0, 2}, {2, 2}}, {{4, 2}, {6, 2}}}));
    EXPECT_EQ(plan.routes.Cells(0), 4) << "the jump takes no time";
}

// A sleeper sleeps through the first move and every second one after, drawing nothing then;
// the mark stays with the bot when a bot before it goes.
TEST(BoardPieces, SleepersMoveEverySecondMove) {
    // the runner slides along its own row, apart from the bots
    Tagalong::LevelData level = Grid({"0...1", ".....", "#####", "R...."});
    level.sleepers = {1};
    GridRules rules(level, 0.0f);
    engine::Random rng(7);
    for (int move = 1; move <= 4; ++move) {
        const glm::ivec2 before = rules.bots()[1];
        engine::Random copy = rng;
        const GridRules::Plan plan = rules.PlanBots(rng);
        const bool asleep = move % 2 == 1;
        EXPECT_EQ(plan.asleep, asleep ? std::vector<int>{1} : std::vector<int>{}) << "move " << move;
        if (asleep) {
            EXPECT_EQ(plan.bots[1], before) << "move " << move;
            // bot 0 alone drew: the same draws as planning it with a wall for the sleeper
            Tagalong::LevelData alone = level;
            alone.bots = {rules.bots()[0]};
            alone.walls.push_back(before);
            alone.sleepers.clear();
            GridRules without(alone, 0.0f);
            without.SetRunner(rules.runner());
            without.PlanBots(copy);
            EXPECT_EQ(copy.Value(), engine::Random(rng).Value()) << "move " << move;
        }
        rules.Move(move % 2 ? kRight : glm::ivec2{-1, 0}, plan);
    }
    GridRules knocked(level, 0.0f);
    knocked.RemoveBot(0);
    EXPECT_TRUE(knocked.Asleep(0)) << "bot 1 is now bot 0, and still a sleeper";
}

// The runner's catch follows its whole way: round a turn, not across a portal's jump, and not
// past a stop. The bots sleep through this first move, so they stand where they are drawn.
struct PathCatch {
    const char* name;
    std::vector<std::string> grid;
    glm::ivec2 dir;
    std::vector<int> caught;
};

void PrintTo(const PathCatch& c, std::ostream* os) { *os << c.name; }

class CatchOnTheWay : public ::testing::TestWithParam<PathCatch> {};

TEST_P(CatchOnTheWay, FollowsTheRunnersWay) {
    Tagalong::LevelData level = Grid(GetParam().grid);
    for (size_t i = 0; i < level.bots.size(); ++i) level.sleepers.push_back(static_cast<int>(i));
    GridRules rules(level, 0.5f);
    engine::Random rng(1);
    EXPECT_EQ(rules.Move(GetParam().dir, rng).caught, GetParam().caught);
}

INSTANTIATE_TEST_SUITE_P(Table, CatchOnTheWay,
                         ::testing::Values(PathCatch{"RoundATurn", {"...0", "....", "R..^"}, kRight, {0}},
                                           PathCatch{"NotInAJumpsGap", {"R.A0.A.."}, kRight, {}},
                                           PathCatch{"BeyondAPortal", {"R.A..A0."}, kRight, {0}},
                                           PathCatch{"NotPastAStop", {"R.*0"}, kRight, {}},
                                           PathCatch{"BothSidesOfAJump", {"R0A..A1."}, kRight, {0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
