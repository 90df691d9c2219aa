// What a move looks and sounds like around its fixed slide, on the shipped runner and small
// drawn levels: the bump into a wall, the landing, the catch, the held result, the hint.
#include <string>
#include <vector>

#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_renderer.h"
#include "game/feel/result_hold.h"
#include "game/feel/swipe_hint.h"
#include "game/flow/game_names.h"
#include "tests/game/level/level_fixture.h"
#include "toolkit/core/handler.h"
#include "toolkit/core/alert_params.h"

namespace level_test {
namespace {

using KestrelTools::Core::Handler;
using KestrelTools::Core::Text;
using KestrelTools::Utils::AlertParams;

// Records what the game announces while a drawn level is played, and gives short ways to the
// runner's body and its particle systems.
class FeelTest : public LevelTest {
protected:
    // Hides the base Play and calls it first; the listeners are bound afterwards, so the lists
    // hold what is sent once the level is set up.
    void Play(const Tagalong::LevelData& level, float suicideChance = 0.5f) {
        LevelTest::Play(level, suicideChance);
        Game::Event().Bind<std::string>("sound_play", Handler<std::string>::Of(this, 1, [this](const Text& name) {
                                            // A sound sent without a name is kept as an empty
                                            // entry, so it still upsets a comparison of the whole
                                            // list.
                                            sounds.push_back(name.value_or(""));
                                        }));
        Game::Event().BindGlobal<AlertParams>(
            "show_alert",
            Handler<AlertParams>::Of(this, 2, [this](const AlertParams& a) { alerts.push_back(a.text); }));
    }
    // The visible body is a child of the runner. Lean and squash are measured on it, while the
    // runner's own transform belongs to the slide.
    engine::Transform& Body() const { return *Runner().Find("Body"); }
    // The runner needs a child of this name that carries a particle system; the tests use "Trail",
    // "Dust" and "Burst".
    engine::ParticleSystem& Part(const char* name) const {
        return *Runner().Find(name)->object().GetComponent<engine::ParticleSystem>();
    }

    // In the order of arrival, since Play or the last clear.
    std::vector<std::string> sounds, alerts;
};

struct BumpCase {
    const char* name;
    std::vector<glm::vec2> before;  // swipes that turn the runner first
    glm::vec2 blocked;
    // The direction of the blocked swipe as a unit vector, which the projection in the test relies
    // on.
    glm::vec3 towards;  // in world terms
};

class Bump : public FeelTest, public ::testing::WithParamInterface<BumpCase> {};

// Follows the body frame by frame through a blocked swipe. It may move along one line only, has to
// come back exactly, and the runner itself must not move or turn.
TEST_P(Bump, ASwipeIntoAWallLeansTheBodyTowardsItAndBackWhileTheRunnerStays) {
    const BumpCase& c = GetParam();
    // the bot is shut away in the top corner, out of every slide
    Play(Grid({"...#0", "....#", "#R..."}));
    // A turning swipe also slides: to the right the runner goes from (1, 0) to (4, 0), and the
    // next swipe that way is blocked by the edge of the grid.
    for (glm::vec2 v : c.before) {
        Swipe(v);
        Settle();
    }
    // Drops the sounds of the turning swipes, so that the list at the end holds the bump alone.
    sounds.clear();
    const glm::vec3 runnerAt = Runner().position();
    const glm::quat facing = Runner().rotation();
    Swipe(c.blocked);
    float furthest = 0.0f;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        const glm::vec3 lean = Body().position() - Runner().position();
        // The length of the lean along the expected direction: a lean of (-0.2, 0, 0) towards (-1,
        // 0, 0) counts as 0.2, and one the wrong way is negative and never raises the maximum.
        furthest = std::max(furthest, glm::dot(lean, c.towards));
        // What is left after taking away the part along the expected direction must be next to
        // nothing.
        EXPECT_LT(glm::length(lean - glm::dot(lean, c.towards) * c.towards), 1e-4f) << "only towards the wall";
        EXPECT_EQ(Runner().position(), runnerAt) << "the runner and its trigger stay on the cell";
    }
    EXPECT_GT(furthest, 0.15f);
    EXPECT_EQ(Runner().rotation(), facing);
    Frames(12);
    EXPECT_EQ(Body().localPosition, glm::vec3(0.0f)) << "and back";
    EXPECT_EQ(Body().localScale, glm::vec3(1.0f));
    EXPECT_EQ(sounds, std::vector<std::string>{"blocked"});
}

INSTANTIATE_TEST_SUITE_P(Table, Bump,
                         ::testing::Values(BumpCase{"FacingUpBlockedLeft", {}, {-1, 0}, {-1, 0, 0}},
                                           BumpCase{"FacingRightBlockedRight", {{1, 0}}, {1, 0}, {1, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Looks at the slide halfway, around the landing and after the spring back, since the trail
// belongs to the first and the dust to the second.
TEST_F(FeelTest, ASlideTrailsPuffsLandsWithDustAndASquashThatSpringsBack) {
    Play(Grid({"...#0", "....#", "R...."}));
    EXPECT_FALSE(Part("Trail").isPlaying());
    Swipe({1, 0});
    Frames(12);  // halfway along four cells
    EXPECT_TRUE(Part("Trail").isPlaying());
    EXPECT_FALSE(Part("Trail").particles().empty());
    EXPECT_TRUE(Part("Dust").particles().empty());
    // Starts at the resting height, so a body that is never squashed leaves it at 1 and fails the
    // check. The lowest point is sought over 24 frames, about twelve of them still sliding.
    float lowest = 1.0f;
    for (int i = 0; i < 24; ++i) {
        Frames(1);
        lowest = std::min(lowest, Body().localScale.y);
    }
    EXPECT_LT(lowest, 0.8f) << "a landing squash";
    EXPECT_FALSE(Part("Trail").isPlaying());
    EXPECT_FALSE(Part("Dust").particles().empty());
    Frames(30);
    EXPECT_EQ(Body().localScale, glm::vec3(1.0f));
    EXPECT_EQ(Runner().localPosition, Cell(4, 0)) << "the slide itself is the rules' own";
}

// The budget is a single move, and the slide to (1, 0) spends it. The level is then lost, but the
// message must leave time for the cheer.
TEST_F(FeelTest, ALossIsHeardAndTheRunnerSinksWhileTheBotsLeftCheer) {
    Tagalong::LevelData level = Grid({"..#0", "R.#."});  // the bot is out of reach
    level.moves = 1;
    Play(level);
    Swipe({1, 0});
    Frames(30);  // settled, its grace over: the cheer
    EXPECT_EQ(sounds, std::vector<std::string>{"lose"});
    EXPECT_LT(Body().localScale.y, 0.95f) << "sunk";
    EXPECT_EQ(State(), "States.SPlay") << "the message waits for the cheer";
    Frames(60);
    EXPECT_EQ(State(), "States.SMessage");
    // The sunk body is back at full size by the time the message is up.
    EXPECT_EQ(Body().localScale, glm::vec3(1.0f));
}

// Both bots stand in the runner's row between walls, so one slide takes them in turn. The second
// catch has a sound of its own, while the combo is announced once for the pair.
TEST_F(FeelTest, TwoCatchesInOneSlideClimbInPitchAndAreCheeredOnceEachIsInTheBotsColour) {
    Play(Grid({"..##.", "R.01.", "..##."}), 1.0f);
    // Read before the swipe, because a caught bot is drawn in another colour afterwards.
    const glm::vec4 botColour =
        Units().GetChild(0)->object().GetComponent<engine::SkinnedMeshRenderer>()->drawnMaterial()->color;
    Swipe({1, 0});
    Settle();
    // The range below needs two entries, and without them the test stops here.
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(sounds.begin(), sounds.begin() + 2),
              (std::vector<std::string>{"catch", "catch2"}));
    // the only level won ends the cycle too: its ALL CLEAR! follows the cheer
    EXPECT_EQ(alerts, (std::vector<std::string>{"COMBO x2!", "ALL CLEAR!"}));
    EXPECT_EQ(Part("Burst").color, glm::vec4(glm::vec3(botColour), 1.0f)) << "not the grey of the knocked out";
    EXPECT_EQ(Part("Burst").shape, engine::ParticleShape::Star);
}

// The setting is in place before the level starts. The slide has to end on its usual cell with its
// usual sounds, so the setting may change the look and nothing else.
TEST_F(FeelTest, ReducedMotionLeavesOutTheSquashTheLeanAndTheBurstsButNotTheSlideOrItsSounds) {
    Game::Data().Set<bool>("settings_reduced_motion", true);
    Play(Grid({"..##.", "R.01#", "..##."}), 1.0f);
    Swipe({-1, 0});  // into the wall: no lean
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        EXPECT_EQ(Body().localPosition, glm::vec3(0.0f));
    }
    Settle();
    Swipe({1, 0});  // a slide that catches both and lands: no squash, no puffs, no dust, no burst
    // Checked after each frame, since a squash or a burst could come and go between two wider
    // looks.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        EXPECT_EQ(Body().localScale, glm::vec3(1.0f));
        for (const char* burst : {"Trail", "Dust", "Burst"}) EXPECT_TRUE(Part(burst).particles().empty()) << burst;
    }
    EXPECT_EQ(Runner().localPosition, Cell(3, 1));
    EXPECT_EQ(sounds, (std::vector<std::string>{"blocked", "catch", "catch2"}));
}

// Times the catch, the win, the panel and the counters on one clock, to show that the win itself
// is prompt and that the panel alone is held back.
TEST_F(FeelTest, TheWinIsTakenAtOnceButTheResultPanelWaitsForTheLastFlight) {
    // a slide of four cells that catches the bot on the third
    Play(Grid({"R..0."}), 0.0f);
    Game::Data().Set<bool>("result_panel_visible", false);
    builder->object().AddComponent<Tagalong::ResultHold>();
    // A negative time means not seen yet; each moment is noted once, at its first frame.
    float caughtAt = -1.0f, wonAt = -1.0f, shownAt = -1.0f, hudGoneAt = -1.0f, time = 0.0f;
    // Runs inside a frame, before the clock is moved on, so the catch is stamped with the start of
    // its frame and the other moments with the end of theirs. The tolerance of one and a half
    // frames below covers that difference.
    Game::Event().Bind(Tagalong::Events::kBotCaught,
                       Handler<Tagalong::BotCatch>::Of(this, 3, [&](auto&) { caughtAt = time; }));
    Swipe({1, 0});
    // Ends when the panel shows, or after 120 frames, which is two seconds; a panel that never
    // came leaves shownAt at -1 and fails the check.
    for (int i = 0; i < 120 && shownAt < 0.0f; ++i) {
        Frames(1);
        time += 1.0f / 60.0f;
        if (wonAt < 0.0f && State() == "States.SResult") wonAt = time;
        if (hudGoneAt < 0.0f && !Game::Data().Get<bool>("hud_visible", false)) hudGoneAt = time;
        if (Game::Data().Get<bool>("result_panel_visible", false)) shownAt = time;
    }
    ASSERT_GT(caughtAt, 0.0f);
    ASSERT_GT(wonAt, 0.0f) << "won";
    EXPECT_LT(wonAt, caughtAt + 0.5f) << "the win is not held";
    EXPECT_NEAR(shownAt - caughtAt, 0.7f, 1.5f / 60.0f) << "the panel is";
    EXPECT_EQ(sounds.back(), "win") << "with its fanfare";
    // Equal to the last digit, as both are copied from the clock in the same pass of the loop.
    EXPECT_EQ(hudGoneAt, shownAt) << "the counters stay until the result comes";
    Game::Fsm().Signal("result_ok");
    // No frame is run after the signal, and the fallback of true means a missing value would fail
    // too.
    EXPECT_FALSE(Game::Data().Get<bool>("result_panel_visible", true)) << "hidden at once";
}

// The count of swipes has to outlive the hint: a new one made after a restart starts hidden.
TEST_F(FeelTest, TheHintFadesAfterTheSessionsFirstSwipesAndLaterLevelsStartWithoutIt) {
    auto makeHint = [&] {
        auto& o = engine.CreateObject("Hint");
        auto& r = o.AddComponent<engine::CanvasRenderer>();
        o.AddComponent<Tagalong::SwipeHint>();  // fades after two swipes
        return &r;
    };
    // A wall lies to the left of the runner and free cells to its right, so the first two swipes
    // are one blocked and one real.
    Play(Grid({"...#0", "....#", "#R..."}));
    engine::CanvasRenderer* hint = makeHint();
    Swipe({-1, 0});  // into the wall: a swipe all the same
    Frames(60);
    EXPECT_EQ(hint->alpha, 1.0f);
    Swipe({1, 0});
    // Eighteen frames after the second swipe the fade is under way, and thirty more see it
    // finished.
    Frames(18);
    EXPECT_GT(hint->alpha, 0.0f);
    EXPECT_LT(hint->alpha, 1.0f);
    Frames(30);
    EXPECT_EQ(hint->alpha, 0.0f);
    Swipe({0, 1});
    Frames(60);
    EXPECT_EQ(hint->alpha, 0.0f);

    Game::Fsm().Signal("restart");  // a fresh scene in the same run
    Frames(2);
    // A new hint is made and looked at, because the earlier pointer belongs to the scene that was
    // left.
    EXPECT_EQ(makeHint()->alpha, 0.0f);
}

}  // namespace
}  // namespace level_test
