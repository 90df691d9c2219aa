// What the level checker reports, on small drawn levels.
#include <functional>
#include <ostream>

#include "game/level/level_check.h"
#include "tests/game/level/level_fixture.h"

namespace level_test {
namespace {

using Tagalong::LevelData;
using Tagalong::LevelIssue;

struct ReportCase {
    const char* name;
    std::vector<std::string> grid;
    std::function<void(LevelData&)> edit;  // a change the drawing cannot show
    std::vector<std::string> errors;       // "where: what"
    std::vector<std::string> warnings;
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> Texts(const std::vector<LevelIssue>& issues) {
    std::vector<std::string> out;
    out.reserve(issues.size());
    for (const auto& i : issues) out.push_back(i.where.empty() ? i.what : i.where + ": " + i.what);
    return out;
}

class Report : public ::testing::TestWithParam<ReportCase> {};

TEST_P(Report, NamesEveryFaultByField) {
    const ReportCase& c = GetParam();
    LevelData level = Grid(c.grid);
    if (c.edit) c.edit(level);
    const Tagalong::LevelReport report = Tagalong::CheckLevel(level, 0.5f, 0);
    EXPECT_EQ(Texts(report.errors), c.errors);
    EXPECT_EQ(Texts(report.warnings), c.warnings);
}

const std::vector<std::string> kOpen{"...", "R.0"};
const char* const kTopRowHidden = "cells the runner never crosses: (2, 1) (0, 2) (1, 2) (2, 2) (3, 2) (4, 2)";

INSTANTIATE_TEST_SUITE_P(
    Table, Report,
    ::testing::Values(
        ReportCase{"Playable", kOpen, nullptr, {}, {}},
        ReportCase{"NoGrid",
                   kOpen,
                   [](LevelData& l) {
                       l.levelSize = {0, 2};
                   },
                   {"levelSize: 0x2 is not a grid the game plays: each side from 1 to 64"},
                   {}},
        ReportCase{"LargerThanTheGamePlays",
                   kOpen,
                   [](LevelData& l) {
                       l.levelSize = {65, 2};
                   },
                   {"levelSize: 65x2 is not a grid the game plays: each side from 1 to 64"},
                   {}},
        ReportCase{"FiguresOffTheGridOrOnWalls",
                   {"#..", "R.0"},
                   [](LevelData& l) {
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

}  // namespace
}  // namespace level_test
