// The bots' plan, drawn as the board settles and shown before the swipe: the next move makes
// exactly those slides, whatever its direction, and drawing it early takes the same numbers
// as drawing it at the swipe.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "tests/game/level/level_fixture.h"

namespace level_test {
namespace {

// One game in an engine of its own, so that a test can play two and compare them.
class Session : public LevelTest {
public:
    explicit Session(bool plans) { showPlans = plans; }
    void TestBody() override {}

    void Start(const std::string& level, std::uint64_t seed) { Start(Shipped(level), seed); }
    void Start(const Tagalong::LevelData& level, std::uint64_t seed) { Play(level, 0.5f, 0.1f, seed); }
    void Swipe(glm::ivec2 dir) { LevelTest::Swipe(glm::vec2(dir)); }
    void Wait(int frames) { Frames(frames); }
    bool Playing() const { return State() == "States.SPlay"; }
    std::string Data(const char* key) { return Value<std::string>(key, "(none)"); }
    // The runner's and the bots' cells of the rules, as text.
    std::string Cells() const {
        std::string text =
            std::to_string(builder->rules().runner().x) + "," + std::to_string(builder->rules().runner().y) + " |";
        for (const glm::ivec2& b : builder->rules().bots())
            text += " " + std::to_string(b.x) + "," + std::to_string(b.y);
        return text;
    }
    size_t BotsLeft() const { return builder->rules().bots().size(); }
};

// Swipes in any direction, each a given number of frames after the last: 0.05 to 0.8 s, so
// some come before the board has settled (planned at the swipe) and some after (planned early).
struct Hand {
    std::vector<glm::ivec2> dirs;
    std::vector<int> gaps;
};

Hand Deal(std::uint64_t seed, int swipes) {
    engine::Random r(seed * 7919);
    Hand hand;
    for (int i = 0; i < swipes; ++i) {
        hand.dirs.push_back(Tagalong::GridRules::moveDirs[static_cast<size_t>(r.Range(0, 4))]);
        hand.gaps.push_back(r.Range(3, 49));
    }
    return hand;
}

std::vector<std::string> CellsAfterEverySwipe(const Tagalong::LevelData& level, std::uint64_t seed, bool plans,
                                              const Hand& hand) {
    Session game(plans);
    game.Start(level, seed);
    std::vector<std::string> cells;
    for (size_t i = 0; i < hand.dirs.size() && game.Playing(); ++i) {
        game.Swipe(hand.dirs[i]);
        game.Wait(hand.gaps[i]);
        cells.push_back(game.Cells());
    }
    return cells;
}

TEST(ShownPlan, DrawnEarlyOrAtTheSwipeEveryMoveEndsOnTheSameCells) {
    for (const char* level : {"Level13", "Level21", "Level30", "Level42"})
        for (std::uint64_t seed : {1u, 2u}) {
            const Hand hand = Deal(seed, 30);
            EXPECT_EQ(CellsAfterEverySwipe(Shipped(level), seed, true, hand),
                      CellsAfterEverySwipe(Shipped(level), seed, false, hand))
                << level << " seed " << seed;
        }
}

// A level with a seed of its own (a daily board) plays the same for the same swipes in every
// run, whatever the run's generator has drawn; without one, the run's seed decides.
TEST(ShownPlan, ALevelsOwnSeedGivesTheSameRepliesInEveryRun) {
    const Hand hand = Deal(3, 12);
    Tagalong::LevelData level = Shipped("Level30");
    EXPECT_NE(CellsAfterEverySwipe(level, 1, true, hand), CellsAfterEverySwipe(level, 2, true, hand));
    level.seed = 20240315;
    EXPECT_EQ(CellsAfterEverySwipe(level, 1, true, hand), CellsAfterEverySwipe(level, 2, false, hand));
}

// Through the store, as a headless script reads it: "bot_plans" before a swipe is "bot_cells"
// once that move has settled, on every move that catches no bot.
TEST(ShownPlan, IsWhereTheBotsGoOnEveryMoveThatCatchesNone) {
    int compared = 0;
    for (int number = 13; number <= 42; ++number) {
        Session game(true);
        game.Start("Level" + std::to_string(number), static_cast<std::uint64_t>(number));
        engine::Random hand(static_cast<std::uint64_t>(number));
        for (int move = 0; move < 8 && game.Playing() && game.Data("moves_left") != "0"; ++move) {
            const std::string plan = game.Data("bot_plans");
            ASSERT_NE(plan, "") << "Level" << number << " move " << move << ": a settled board shows its plan";
            const size_t before = game.BotsLeft();
            game.Swipe(Tagalong::GridRules::moveDirs[static_cast<size_t>(hand.Range(0, 4))]);
            EXPECT_EQ(game.Data("bot_plans"), "") << "the plan goes with the swipe";
            game.Wait(90);
            if (game.BotsLeft() != before) continue;
            EXPECT_EQ(game.Data("bot_cells"), plan) << "Level" << number << " move " << move;
            ++compared;
        }
    }
    EXPECT_GE(compared, 200);
}

TEST_F(LevelTest, ThePlanOfASettledBoardIsShownWhenSwitchedOnAndStaysTheNextMovesWhenOff) {
    showPlans = false;
    Play(Grid({"0....", ".#.#.", ".....", ".#.#.", "R...1"}));
    EXPECT_EQ(Value<std::string>("bot_plans", "(none)"), "") << "off: the classic game draws at the swipe";
    EXPECT_EQ(Value<std::string>("bot_cells", ""), "0,4;4,0");
    Game::Data().Set(Tagalong::Keys::kSettingsPlans, true);
    const std::string plan = Value<std::string>("bot_plans", "");
    EXPECT_NE(plan, "");
    Game::Data().Set(Tagalong::Keys::kSettingsPlans, false);
    EXPECT_EQ(Value<std::string>("bot_plans", "(none)"), "");
    Game::Data().Set(Tagalong::Keys::kSettingsPlans, true);
    EXPECT_EQ(Value<std::string>("bot_plans", ""), plan) << "shown again, not drawn again";
    Game::Data().Set(Tagalong::Keys::kSettingsPlans, false);
    Swipe({0.0f, -1.0f});  // into the edge: the bots slide, the runner stays and catches none
    Settle();
    EXPECT_EQ(Value<std::string>("bot_cells", ""), plan) << "the plan drawn is the move's, shown or not";
}

std::vector<glm::ivec2> CellsOf(const std::string& text) {
    std::vector<glm::ivec2> cells;
    std::istringstream in(text);
    for (std::string cell; std::getline(in, cell, ';');) {
        const size_t comma = cell.find(',');
        cells.push_back({std::stoi(cell.substr(0, comma)), std::stoi(cell.substr(comma + 1))});
    }
    return cells;
}

// On the board: an arrow for each bot that will slide, its head on the cell it will reach; a
// ring for one that stays; a lock for one walled in (bot 1, by a wall, the edges and bot 2).
TEST_F(LevelTest, TheBoardDrawsAnArrowForEverySlideAndMarksTheBotsThatStay) {
    Play(Grid({"0....", ".#.#.", "..#..", ".....", "..#.#", "R..21"}));
    engine::Transform& marks = *builder->transform().Find("PlanGroup");
    const std::vector<glm::ivec2> from = builder->rules().bots(), to = CellsOf(Value<std::string>("bot_plans", ""));
    ASSERT_EQ(to.size(), from.size());
    auto shown = [&marks](const std::string& name) {
        std::vector<engine::Transform*> out;
        for (engine::Transform* m : marks.children())
            if (m->object().activeSelf() && m->object().name() == name) out.push_back(m);
        return out;
    };
    std::vector<glm::ivec2> heads;
    for (engine::Transform* arrow : shown("PlanArrow")) {
        const glm::vec3 at = arrow->Find("Head")->position() - marks.position();
        heads.push_back({static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.z))});
    }
    std::vector<glm::ivec2> slides;
    int stays = 0;
    for (size_t i = 0; i < from.size(); ++i)
        if (to[i] != from[i])
            slides.push_back(to[i]);
        else
            ++stays;
    EXPECT_EQ(heads, slides);
    ASSERT_EQ(shown("PlanBoxed").size(), 1u);
    EXPECT_EQ(shown("PlanBoxed")[0]->localPosition.x, 4.0f);
    EXPECT_EQ(shown("PlanStay").size() + 1, static_cast<size_t>(stays));

    Swipe({0.0f, 1.0f});
    EXPECT_TRUE(shown("PlanArrow").empty() && shown("PlanStay").empty() && shown("PlanBoxed").empty())
        << "the marks go with the swipe";
    Game::Data().Set(Tagalong::Keys::kSettingsPlans, false);
    Settle();
    EXPECT_TRUE(shown("PlanArrow").empty()) << "and stay away with the bots' moves not shown";
    Game::Data().Set(Tagalong::Keys::kSettingsPlans, true);
    EXPECT_FALSE(shown("PlanArrow").empty() && shown("PlanStay").empty() && shown("PlanBoxed").empty());
}

}  // namespace
}  // namespace level_test
