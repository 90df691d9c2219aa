// Catches do not depend on the frame rate: a runner that passes through a bot between two
// physics steps, or reaches one in the last frame of its slide, catches it at 10 fps as at 144.
#include <ostream>
#include <set>
#include <tuple>

#include "tests/game/level/level_fixture.h"

namespace level_test {
namespace {

struct CatchCase {
    const char* name;
    std::vector<std::string> grid;    // bots are named by their digit
    std::vector<std::string> caught;  // in the order they are caught
    bool wins;
};

void PrintTo(const CatchCase& c, std::ostream* os) { *os << c.name; }

// The runner slides right along row 3 while the bots make the only moves their walls allow
// (with suicideChance 1 they refuse ends in the runner's row).
const CatchCase kCases[] = {
    {"CrossingStandingAndAtTheEnd",
     {
         "..##1#...",  // 1 slides down column 4 and passes the runner at 0.71 cells: a graze
         ".#0#.....",  // 0 slides down column 2 into the runner
         "......#.#",
         "R.....2.3",  // 2 stands in the way; 3 stands where the runner stops
         "......#.#",
         ".........",
         ".........",
     },
     {"0", "1", "2", "3"},
     true},
    {"NoBotMovesAndTheLastStandsAtTheEnd",
     {
         ".........",
         ".........",
         "...#..#.#",
         "R..0..1.2",  // 2 is reached in the slide's last frame, the frame the win is tested in
         "...#..#.#",
         ".........",
         ".........",
     },
     {"0", "1", "2"},
     true},
    {"NearMisses",
     {
         "#0#....#1",  // 0 crosses the row behind the runner (1.41 cells at the closest); 1 stops beside its end
         ".....#...",
         "....#2#..",  // 2 stands beside the row
         "R.......#",
         ".....#...",
         ".........",
         ".........",
     },
     {},
     false},
};

class CatchAtFrameRate : public LevelTest, public ::testing::WithParamInterface<std::tuple<CatchCase, int>> {};

TEST_P(CatchAtFrameRate, CatchesTheSameBotsAndWinsTheSame) {
    const auto& [c, fps] = GetParam();
    Play(Grid(c.grid), 1.0f);
    std::set<std::string> inPlay;
    for (int i = 0; i + 1 < Units().childCount(); ++i) {
        Units().GetChild(i)->object().SetName(std::to_string(i));
        inPlay.insert(std::to_string(i));
    }
    Swipe({1.0f, 0.0f});
    std::vector<std::string> caught;
    for (int f = 0; f < 2 * fps; ++f) {
        Frames(1, 1.0f / static_cast<float>(fps));
        std::set<std::string> now;
        for (int i = 0; i + 1 < Units().childCount(); ++i) now.insert(Units().GetChild(i)->object().name());
        for (const std::string& name : inPlay)
            if (!now.count(name)) caught.push_back(name);
        inPlay = now;
    }
    EXPECT_EQ(caught, c.caught);
    EXPECT_EQ(State(), c.wins ? "States.SResult" : "States.SPlay");
    EXPECT_EQ(Count("warning: Trace:    Signal win"), c.wins ? 1 : 0);
    EXPECT_EQ(Errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, CatchAtFrameRate,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values(10, 20, 30, 60, 144)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "At" +
                                 std::to_string(std::get<1>(info.param)) + "fps";
                         });

}  // namespace
}  // namespace level_test
