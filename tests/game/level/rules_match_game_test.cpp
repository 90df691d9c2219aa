// The shipped levels, and boards with every piece, played twice, by the grid rules alone and by the game with its
// figures and physics, with the same draws: after every move both hold the same cells.
// Every swipe waits until the board has settled, as the checker's games do.
#include <cmath>
#include <filesystem>

#include "game/level/autoplayer.h"
#include "tests/game/level/level_fixture.h"
#include "tests/support/paths.h"

namespace level_test {
namespace {

namespace fs = std::filesystem;

struct ShippedGame {
    std::string level;
    std::uint64_t seed;
    std::vector<std::string> grid = {};  // a drawn board instead of a shipped level
};

void PrintTo(const ShippedGame& g, std::ostream* os) { *os << g.level << " seed " << g.seed; }

std::vector<ShippedGame> AllShippedGames() {
    std::vector<ShippedGame> games;
    for (const auto& entry : fs::directory_iterator(fs::path(testing_support::ContentDir()) / "levels"))
        for (std::uint64_t seed : {1u, 2u, 3u}) games.push_back({entry.path().stem().string(), seed});
    std::sort(games.begin(), games.end(), [](const ShippedGame& a, const ShippedGame& b) {
        return std::tie(a.level, a.seed) < std::tie(b.level, b.seed);
    });
    // every piece at once, and portals that jump over bots and across each other's ways
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        games.push_back({"Pieces", seed, {"A.*..1", ".#..>.", "0..B.v", "..#...", "*.^A.2", "R...B."}});
        games.push_back({"Portals", seed, {"A.0..B", "..#...", "B....A", ".1....", "R.*..2"}});
    }
    return games;
}

int Cells(const std::vector<Tagalong::GridRules::Leg>& legs) {
    int cells = 0;
    for (const auto& l : legs) cells += l.Cells();
    return cells;
}

class RulesMatchGame : public LevelTest, public ::testing::WithParamInterface<ShippedGame> {};

TEST_P(RulesMatchGame, SameCellsAfterEveryMove) {
    constexpr float kSuicide = 0.5f, kStep = 0.1f;
    Tagalong::LevelData level = GetParam().grid.empty() ? Shipped(GetParam().level) : Grid(GetParam().grid);
    if (!GetParam().grid.empty()) level.sleepers = {1};
    Play(level, kSuicide, kStep, GetParam().seed);
    Tagalong::GridRules rules(level, kSuicide);
    Tagalong::Autoplayer player(level, kSuicide);
    // the game draws nothing else from its generator: the same seed makes the same plans
    engine::Random dice(GetParam().seed);
    engine::Random guesses(~GetParam().seed);
    Tagalong::GridRules::Plan plan;
    // beyond the budget the game takes no move: the level is lost
    const int moves = level.moves > 0 ? level.moves : 60;
    for (int move = 1; move <= moves && !rules.Won(); ++move) {
        rules.PlanBots(dice, plan);
        const glm::ivec2 dir = player.Choose(rules, plan, guesses).value();
        const Tagalong::GridRules::Outcome out = rules.Move(dir, plan);
        Swipe(glm::vec2(dir));
        // the win test waits for the runner's slide, then for the longest bot slide
        int longest = 0;
        for (size_t i = 0; i < plan.routes.size(); ++i) longest = std::max(longest, plan.routes.Cells(i));
        Frames(static_cast<int>(std::ceil(static_cast<float>(Cells(out.runnerRoute) + longest) * kStep * 60.0f)) + 3);
        ASSERT_EQ(builder->rules().runner(), rules.runner()) << "move " << move;
        ASSERT_EQ(builder->rules().bots(), rules.bots()) << "move " << move;
    }
    Frames(80);  // a last move that leaves a bot loses once it has settled and the bots have cheered
    EXPECT_EQ(State(), rules.Won() ? "States.SResult" : level.moves > 0 ? "States.SMessage" : "States.SPlay");
}

INSTANTIATE_TEST_SUITE_P(Shipped, RulesMatchGame, ::testing::ValuesIn(AllShippedGames()),
                         [](const auto& info) { return info.param.level + "_seed" + std::to_string(info.param.seed); });

}  // namespace
}  // namespace level_test
