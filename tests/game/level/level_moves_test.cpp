// The rules of a move on small drawn levels, with a seeded generator.
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/random.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "tests/game/level/level_fixture.h"

namespace level_test {
namespace {

// --- swipe to direction ---------------------------------------------------------

struct SwipeCase {
    const char* name;
    glm::vec2 value;
    glm::ivec2 end;  // the runner's cell afterwards
};

void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

class SwipeDirection : public LevelTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeDirection, TakesTheLargerAxisOnceTheSwipeIsLongEnough) {
    // the bot is shut in a corner, out of every slide
    Play(Grid({".....", ".....", "..R..", "....#", "...#0"}));
    Swipe(GetParam().value);
    EXPECT_EQ(builder->rules().runner(), GetParam().end);
    const bool moves = GetParam().end != glm::ivec2(2, 2);
    EXPECT_EQ(Count("log: Debug:    Move(False)"), moves ? 1 : 0);
    Settle();
    EXPECT_EQ(Runner().localPosition, Cell(GetParam().end.x, GetParam().end.y));
}

INSTANTIATE_TEST_SUITE_P(Table, SwipeDirection,
                         ::testing::Values(SwipeCase{"TieGoesUp", {0.5f, 0.5f}, {2, 4}},
                                           SwipeCase{"Left", {-0.6f, 0.2f}, {0, 2}},
                                           SwipeCase{"Down", {0.1f, -0.4f}, {2, 0}},
                                           SwipeCase{"RightAtExactlySwipeLength", {0.3f, 0.0f}, {4, 2}},
                                           SwipeCase{"UpAtExactlySwipeLength", {0.0f, 0.3f}, {2, 4}},
                                           SwipeCase{"JustBelowStays", {0.0f, 0.2999f}, {2, 2}},
                                           SwipeCase{"VanishingStays", {1e-6f, 0.0f}, {2, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelTest, OneGestureMakesOneMoveAndASwipeDuringAMoveIsUsedUp) {
    Play(Grid({".....", ".....", "..R..", "....#", "...#0"}));
    Swipe({0.0f, 1.0f});
    Game::Fsm().Signal(JoystickSignal{{1.0f, 0.0f}, JoystickState::Move});  // the same gesture, dragged on
    Game::Fsm().Signal(JoystickSignal{{-1.0f, 0.0f}, JoystickState::Release});
    EXPECT_EQ(builder->rules().runner(), glm::ivec2(2, 4));
    Swipe({1.0f, 0.0f});  // a new gesture while the runner still slides
    EXPECT_EQ(Count("log: Debug:    Move(True)"), 1);
    Settle();
    EXPECT_EQ(builder->rules().runner(), glm::ivec2(2, 4)) << "a swipe during a move is used up";
    Game::Fsm().Signal(JoystickSignal{{1.0f, 0.0f}, JoystickState::Move});
    EXPECT_EQ(builder->rules().runner(), glm::ivec2(2, 4)) << "only a press re-arms";
    Swipe({1.0f, 0.0f});
    EXPECT_EQ(builder->rules().runner(), glm::ivec2(4, 4));
}

// --- the bots' plans ------------------------------------------------------------

// Seeds the engine so that the six random tries of a lone bot do (or do not) draw `dir`
// (an index of up, down, left, right): each try draws a direction, then the refusal number.
unsigned long long SeedWhereRandomTries(bool draw, int dir) {
    for (unsigned long long seed = 1;; ++seed) {
        engine::Random r(seed);
        bool drawn = false;
        for (int i = 0; i < 6; ++i) {
            drawn = drawn || r.Range(0, 4) == dir;
            r.Value();
        }
        if (drawn == draw) return seed;
    }
}

struct PlanCase {
    const char* name;
    std::vector<std::string> grid;
    float suicideChance;
    std::optional<bool> randomDrawsOpen;  // for a lone bot: whether its random tries find its way out
    int openDir;
    glm::vec2 swipe;
    std::vector<glm::ivec2> bots;  // planned cells
    int warnings;
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

class BotPlanning : public LevelTest, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(BotPlanning, FollowsTheTriesAndTheRunnersRowAndColumn) {
    const PlanCase& c = GetParam();
    Play(Grid(c.grid), c.suicideChance, 0.1f,
         c.randomDrawsOpen ? SeedWhereRandomTries(*c.randomDrawsOpen, c.openDir) : 1);
    const glm::ivec2 runner = builder->rules().runner();
    Swipe(c.swipe);
    EXPECT_EQ(builder->rules().runner(), runner) << "the runner is walled in in every case";
    EXPECT_EQ(builder->rules().bots(), c.bots);
    EXPECT_EQ(Warnings(), c.warnings);
    Settle();
    for (size_t i = 0; i < c.bots.size(); ++i)
        EXPECT_EQ(Units().GetChild(static_cast<int>(i))->localPosition, Cell(c.bots[i].x, c.bots[i].y))
            << "the figures follow the planned cells even when the runner stays";
}

// A bot at (1, 1) with one way out; the runner in the corner (0, 0) swipes into the edge.
const std::vector<std::string> kUpOpen{"...", "#0#", "R#."};
const std::vector<std::string> kDownOpen{".#.", "#0#", "R.."};
const std::vector<std::string> kLeftOpen{".#.", ".0#", "R#."};
const std::vector<std::string> kRightOpen{".#.", "#0.", "R#."};
const glm::vec2 kDown{0.0f, -1.0f};

INSTANTIATE_TEST_SUITE_P(
    Table, BotPlanning,
    ::testing::Values(
        // tries 7 to 10 go right, left, down and up; the warning follows the ninth failure
        PlanCase{"RightIsTheSeventhTry", kRightOpen, 0.0f, false, 3, kDown, {{2, 1}}, 0},
        PlanCase{"LeftIsTheEighthTry", kLeftOpen, 0.0f, false, 2, kDown, {{0, 1}}, 0},
        PlanCase{"DownIsTheNinthTry", kDownOpen, 0.0f, false, 1, kDown, {{1, 0}}, 0},
        PlanCase{"UpIsTheTenthTryAndWarns", kUpOpen, 0.0f, false, 0, kDown, {{1, 2}}, 1},
        PlanCase{"UpFoundByARandomTry", kUpOpen, 0.0f, true, 0, kDown, {{1, 2}}, 0},
        PlanCase{"WalledInStaysAndWarns", {".#.", "#0#", "R#."}, 0.0f, std::nullopt, 0, kDown, {{1, 1}}, 1},
        // the runner's column x = 0
        PlanCase{"RefusesTheRunnersColumn", kLeftOpen, 1.0f, std::nullopt, 2, kDown, {{1, 1}}, 1},
        PlanCase{"IgnoresTheRunnersColumnAtZero", kLeftOpen, 0.0f, std::nullopt, 2, kDown, {{0, 1}}, 0},
        PlanCase{"OffTheRowAndColumnAtOne", kUpOpen, 1.0f, true, 0, kDown, {{1, 2}}, 0},
        // sliding into the runner's cell is no move at all, not a stop next to it
        PlanCase{"NeverEntersTheRunnersCell", {"R.0"}, 0.0f, std::nullopt, 0, kDown, {{2, 0}}, 1},
        // bot 0 leaves (1, 0) and takes (3, 0); bot 1 slides through the cell it left and stops next to it
        PlanCase{
            "LaterBotsSeeEarlierPlans", {"###R", "10.."}, 0.0f, std::nullopt, 0, {0.0f, 1.0f}, {{3, 0}, {2, 0}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- timing, knock-outs and the win -----------------------------------------------

// A second swipe 0.05 to 0.8 s after the first, on a bot that can only slide along its row:
// eight cells out, then back. It is a move once the runner has arrived (at once after a
// blocked swipe), though the bot still slides: the new move takes the bot's slide over from
// where its figure stands, and every figure still ends on its cell of the rules.
struct QuickSwipes {
    const char* name;
    std::vector<std::string> grid;
    glm::vec2 first;
    int gap;  // frames until the second swipe
    glm::vec2 second;
    bool moves;  // the second swipe is a move
};

void PrintTo(const QuickSwipes& c, std::ostream* os) { *os << c.name; }

class SecondSwipe : public LevelTest, public ::testing::WithParamInterface<QuickSwipes> {};

TEST_P(SecondSwipe, IsAMoveOnceTheRunnerHasArrivedAndLeavesEveryFigureOnItsCell) {
    const QuickSwipes& c = GetParam();
    Play(Grid(c.grid), 0.0f);
    Swipe(c.first);
    Frames(c.gap);
    Swipe(c.second);
    EXPECT_EQ(Count("log: Debug:    Move(False)"), c.moves ? 2 : 1);
    Settle();
    const std::vector<glm::ivec2>& cells = builder->rules().bots();
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(Units().GetChild(0)->localPosition, Cell(cells[0].x, cells[0].y));
    const glm::ivec2 runner = builder->rules().runner();
    EXPECT_EQ(Runner().localPosition, Cell(runner.x, runner.y));
    EXPECT_EQ(Value<std::string>("bot_cells", ""), std::to_string(cells[0].x) + "," + std::to_string(cells[0].y));
}

std::vector<QuickSwipes> QuickSwipeCases() {
    std::vector<QuickSwipes> cases;
    for (int gap : {3, 6, 18, 30, 48}) {
        cases.push_back({"TwoBlockedSwipes", {"0........", "R########"}, {0, -1}, gap, {0, -1}, true});
        // the runner's two cells take 12 frames, the bot's eight 48
        cases.push_back({"RightThenBack", {"0........", "R..######"}, {1, 0}, gap, {-1, 0}, gap > 12});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, SecondSwipe, ::testing::ValuesIn(QuickSwipeCases()), [](const auto& info) {
    return std::string(info.param.name) + "After" + std::to_string(info.param.gap) + "Frames";
});

TEST_F(LevelTest, StepDurationZeroMakesEveryFigureJump) {
    Play(Grid({"R...", "..##", "1.#0"}), 0.0f, 0.0f);
    Swipe({1.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(Runner().localPosition, Cell(3, 2));
    EXPECT_EQ(Units().GetChild(1)->localPosition, Cell(1, 0));
    EXPECT_EQ(Units().GetChild(0)->localPosition, Cell(3, 0));
}

TEST_F(LevelTest, KnockOutKeepsTheOrderAndRemovesTheFigureAfterTheTimeout) {
    // every bot slides one cell down or up while the runner, walled in, stays
    Play(Grid({".....", "0#1#2", ".R..."}), 0.0f, 1.0f);
    std::vector<engine::Transform*> before;
    before.reserve(3);
    for (int i = 0; i < 3; ++i) before.push_back(Units().GetChild(i));
    const glm::ivec2 b0 = builder->rules().bots()[0];
    Swipe({0.0f, -1.0f});
    const std::vector<glm::ivec2> planned = builder->rules().bots();
    Frames(30);  // half way
    const engine::Ref<engine::Transform> caught = before[1];
    const glm::vec3 where = caught->position();
    builder->KillBot(1);

    EXPECT_EQ(engine.application.vibrations, std::vector<int>{100});
    EXPECT_EQ(builder->rules().bots(), (std::vector<glm::ivec2>{planned[0], planned[2]}));
    ASSERT_EQ(Units().childCount(), 3);
    EXPECT_EQ(Units().GetChild(0), before[0]);
    EXPECT_EQ(Units().GetChild(1), before[2]);
    EXPECT_EQ(&Runner(), Units().GetChild(2));
    EXPECT_EQ(caught->parent(), nullptr);
    EXPECT_NEAR(glm::distance(caught->position(), where), 0.0f, 1e-5f);
    EXPECT_FALSE(caught->object().GetComponent<engine::Animator>()->enabled());
    EXPECT_TRUE(caught->GetChild(0)->object().activeSelf());
    auto* body = caught->object().GetComponentInChildren<engine::Body>();
    ASSERT_NE(body, nullptr);
    EXPECT_GE(body->velocity.y, 34.0f);
    EXPECT_LE(body->velocity.y, 40.0f + 1e-3f);
    EXPECT_EQ(caught->object().GetComponentInChildren<engine::SkinnedMeshRenderer>()->material().color,
              glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));

    Frames(1);
    EXPECT_EQ(caught->object().GetComponent<engine::Collider>(), nullptr);
    Frames(60);
    EXPECT_NEAR(glm::distance(caught->position(), where), 0.0f, 1e-5f) << "its slide stopped at the knock-out";
    const auto* figure = caught->object().GetComponent<engine::SkinnedMeshRenderer>();
    EXPECT_GT(figure->drawnTransform().position().y, 1.0f) << "the figure is drawn where its ragdoll flew";
    EXPECT_EQ(Units().GetChild(0)->localPosition, Cell(planned[0].x, planned[0].y)) << "the others slid on";
    EXPECT_NE(planned[0], b0);
    Frames(50);  // 1.85 s after the knock-out
    EXPECT_TRUE(caught);
    Frames(12);  // 2.05 s
    EXPECT_FALSE(caught);
    EXPECT_EQ(State(), "States.SPlay");
}

TEST_F(LevelTest, OneSlideCatchesTwoBotsAndWins) {
    // both bots are stuck: the runner's row is refused and their other ways are walled
    Play(Grid({"..##.", "R.01.", "..##."}), 1.0f);
    Swipe({1.0f, 0.0f});
    EXPECT_EQ(builder->rules().runner(), glm::ivec2(4, 1)) << "bots do not stop the runner";
    EXPECT_EQ(Warnings(), 2);
    Settle();
    EXPECT_EQ(engine.application.vibrations, (std::vector<int>{100, 100}));
    EXPECT_EQ(Errors(), 0) << "the second catch used the index the first one left";
    EXPECT_EQ(Units().childCount(), 1);
    EXPECT_EQ(State(), "States.SResult");
    EXPECT_TRUE(LoggedContaining("Signal win"));
}

class LastCatch : public LevelTest, public ::testing::WithParamInterface<float> {};

// The runner slides four cells onto a bot that cannot move (its one way leads into the
// runner's cell): the win comes a physics step after the slide has ended, also when the
// slide is instant and the catch only shows in the physics step after it.
TEST_P(LastCatch, WinsOnceTheSlideHasEnded) {
    const float stepDuration = GetParam();
    Play(Grid({"R...0"}), 0.0f, stepDuration);
    Swipe({1.0f, 0.0f});
    if (stepDuration > 0.0f) {
        Frames(23);  // 0.38 s: caught 3.25 cells along
        EXPECT_EQ(engine.application.vibrations.size(), 1u);
        EXPECT_EQ(State(), "States.SPlay") << "the slide has not ended yet";
    }
    Frames(4);
    EXPECT_EQ(engine.application.vibrations.size(), 1u);
    EXPECT_EQ(State(), "States.SResult");
    EXPECT_EQ(Count("warning: Trace:    Signal win"), 1);
}

INSTANTIATE_TEST_SUITE_P(StepDuration, LastCatch, ::testing::Values(0.0f, 0.1f));

TEST_F(LevelTest, WinsOnlyAfterTheLastKnockOut) {
    Play(Grid({"1#..", "....", "..#.", "R.0."}), 1.0f);
    const std::pair<glm::vec2, const char*> moves[] = {
        {{1.0f, 0.0f}, "States.SPlay"},    // catches bot 0
        {{-1.0f, 0.0f}, "States.SPlay"},   // back: bot 1 refuses the runner's row
        {{0.0f, 1.0f}, "States.SResult"},  // up the column into bot 1
    };
    for (const auto& [swipe, state] : moves) {
        Swipe(swipe);
        Settle();
        EXPECT_EQ(State(), state);
    }
    EXPECT_EQ(engine.application.vibrations.size(), 2u);
    EXPECT_EQ(Count("warning: Trace:    Signal win"), 1);
}

}  // namespace
}  // namespace level_test
