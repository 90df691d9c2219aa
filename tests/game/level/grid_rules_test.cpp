// Which bots a slide catches: figures slide straight at one speed, all starting together.
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "game/level/grid_rules.h"
#include "tests/game/level/level_fixture.h"

namespace {

using Tagalong::GridRules;

struct CatchCase {
    const char* name;
    glm::ivec2 runnerFrom, runnerTo, botFrom, botTo;
    bool caught;
};

void PrintTo(const CatchCase& c, std::ostream* os) { *os << c.name; }

class Catch : public ::testing::TestWithParam<CatchCase> {};

TEST_P(Catch, WhenTheFiguresComeWithinReach) {
    const CatchCase& c = GetParam();
    GridRules::Routes bot;
    bot.legs = {{c.botFrom, c.botTo}};
    bot.Close();
    const std::vector<int> caught = GridRules::Catches({{c.runnerFrom, c.runnerTo}}, bot);
    EXPECT_EQ(caught, c.caught ? std::vector<int>{0} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(
    Table, Catch,
    ::testing::Values(CatchCase{"ThroughAStandingBot", {0, 0}, {4, 0}, {2, 0}, {2, 0}, true},
                      CatchCase{"BesideTheWayIsOneCellOff", {0, 0}, {4, 0}, {2, 1}, {2, 1}, false},
                      CatchCase{"HeadOn", {0, 0}, {4, 0}, {4, 0}, {1, 0}, true},
                      // at half a cell each they pass 0.71 apart, inside the reach
                      CatchCase{"MeetAtACornerHalfWay", {0, 0}, {3, 0}, {2, -1}, {2, 2}, true},
                      // both cross (3, 0), two cells of time apart: never nearer than 1.41
                      CatchCase{"CrossBehind", {0, 0}, {4, 0}, {3, -1}, {3, 3}, false},
                      CatchCase{"ChasedUntilItStops", {0, 0}, {5, 0}, {1, 0}, {3, 0}, true},
                      CatchCase{"ChasedAndNeverReached", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false},
                      CatchCase{"SlidesAcrossTheStoppedRunner", {0, 0}, {1, 0}, {1, 3}, {1, -2}, true},
                      CatchCase{"PassesTheRunnerThatStays", {0, 0}, {0, 0}, {1, 3}, {1, -2}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A bot that stays is walled in when no step could take it off its cell; the plan tells that
// apart from a bot that stays by its own rules (the runner's cell ahead, a refused row).
TEST(GridRulesPlan, TellsTheBotsWalledInFromThoseThatStay) {
    struct Case {
        std::vector<std::string> grid;
        std::vector<int> stuck, boxed;
    };
    const Case cases[] = {
        {{".#.", "#0#", "R#."}, {0}, {0}},  // walls all round
        {{"R0"}, {0}, {0}},                 // the runner on one side, the grid's edge on the others
        {{"R.0"}, {0}, {}},                 // a free cell beside it, but its slide would end on the runner
        {{"R.01"}, {0, 1}, {1}},            // bot 1 shut in by bot 0, which stays
    };
    for (const Case& c : cases) {
        const Tagalong::GridRules rules(level_test::Grid(c.grid), 0.0f);
        engine::Random rng(1);
        const GridRules::Plan plan = rules.PlanBots(rng);
        EXPECT_EQ(plan.bots, rules.bots()) << c.grid[0];
        EXPECT_EQ(plan.stuck, c.stuck) << c.grid[0];
        EXPECT_EQ(plan.boxed, c.boxed) << c.grid[0];
    }
}

TEST(GridRulesMove, PlansSlidesAndRemovesTheCaught) {
    // bot 1 flees right along the runner's row and is caught where it stops; bots 0 and 2
    // are shut in (bot 2 by the cell bot 1 has just taken)
    Tagalong::GridRules rules(level_test::Grid({"R1...", "0#.#2"}), 0.0f);
    engine::Random rng(3);
    const GridRules::Outcome out = rules.Move({1, 0}, rng);
    EXPECT_EQ(out.runnerTo, glm::ivec2(4, 1));
    EXPECT_EQ(out.botsTo, (std::vector<glm::ivec2>{{0, 0}, {4, 1}, {4, 0}}));
    EXPECT_EQ(out.stuck, (std::vector<int>{0, 2}));
    EXPECT_EQ(out.caught, std::vector<int>{1});
    EXPECT_EQ(rules.bots(), (std::vector<glm::ivec2>{{0, 0}, {4, 0}}));
    EXPECT_EQ(rules.runner(), glm::ivec2(4, 1));
    EXPECT_FALSE(rules.Won());
}

}  // namespace
