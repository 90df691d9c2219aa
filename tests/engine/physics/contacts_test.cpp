#include <utility>

#include <gtest/gtest.h>

#include "engine/physics/body.h"
#include "engine/physics/layer_collision_rules.h"
#include "engine/physics/physics_world.h"
#include "tests/engine/physics/contact_recorder.h"

namespace engine_test {
namespace {

using engine::Body;
using engine::BoxCollider;
using engine::SceneObject;
using engine::SphereCollider;
using Seen = std::vector<std::string>;

struct EnterCase {
    const char* name;
    bool trigger;  // a trigger sphere, or a solid body sphere (no gravity)
    const char* expected;
    friend void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }
};

// Runs the same movement for a trigger and for a solid body, which must differ in the kind of
// report and not in its timing.
class EnterOnce : public testing::TestWithParam<EnterCase> {};

// Away, in, still in, away, in again: a report at each beginning only, on both sides.
TEST_P(EnterOnce, ReportsEachBeginningOnce) {
    const EnterCase& c = GetParam();
    engine::Engine eng;
    SceneObject* mover;
    auto& shape = AddShape<SphereCollider>(eng, "mover", {-3, 0.5f, 0}, &mover);
    shape.isTrigger = c.trigger;
    // Without gravity the body keeps its height, so the x written before each frame alone decides
    // whether it touches the block.
    if (!c.trigger) mover->AddComponent<Body>().useGravity = false;
    auto& moverLog = mover->AddComponent<ContactRecorder>();
    SceneObject* block;
    AddShape<BoxCollider>(eng, "block", {0, 0.5f, 0}, &block);
    auto& blockLog = block->AddComponent<ContactRecorder>();

    // Only frames 1 and 4 go from clear of the block to touching it. Frame 2 moves while still
    // touching and must stay silent; frame 3 leaves, which lets frame 4 count as a new beginning.
    const float xs[] = {-3.0f, -0.5f, -0.4f, -3.0f, -0.6f};
    std::vector<int> frames;
    for (int f = 0; f < 5; ++f) {
        mover->transform().localPosition.x = xs[f];
        size_t before = moverLog.seen.size();
        eng.Frame(kStep);
        // A longer log after the frame means the report came in that very frame; the totals below
        // would not show when.
        if (moverLog.seen.size() > before) frames.push_back(f);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 4}));
    EXPECT_EQ(moverLog.seen, (Seen{std::string(c.expected) + " block", std::string(c.expected) + " block"}));
    EXPECT_EQ(blockLog.seen, (Seen{std::string(c.expected) + " mover", std::string(c.expected) + " mover"}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnterOnce,
                         testing::Values(EnterCase{"Trigger", true, "trigger"},
                                         EnterCase{"Collision", false, "collision"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Contacts, LayerMatrixKeepsLayersApart) {
    engine::Engine eng;
    auto& trigger = AddShape<SphereCollider>(eng, "runner", {0, 0, 0});
    trigger.isTrigger = true;
    trigger.layer = 8;
    auto& log = trigger.object().AddComponent<ContactRecorder>();
    // The runner overlaps both the wall and the bot from the start, so the layer rule alone can
    // account for the wall's absence from the log.
    AddShape<BoxCollider>(eng, "wall", {0.3f, 0, 0}).layer = 9;
    AddShape<SphereCollider>(eng, "bot", {-0.3f, 0, 0}).layer = 10;
    eng.Service<engine::PhysicsWorld>().SetLayersCollide(8, 9, false);
    eng.Frame(kStep);
    EXPECT_EQ(log.seen, (Seen{"trigger bot"}));
    // The rule was set as 8, 9 and is read as 9, 8: the order of the pair must not matter.
    EXPECT_FALSE(eng.Service<engine::PhysicsWorld>().LayersCollide(9, 8));
    EXPECT_TRUE(eng.Service<engine::PhysicsWorld>().LayersCollide(8, 10));
}

TEST(Contacts, LayerRulesComponentAppliesWhileAwake) {
    engine::Engine eng;
    auto& world = eng.Service<engine::PhysicsWorld>();
    SceneObject& o = eng.CreateObject("rules");
    // Switched off first, because the component would otherwise wake as it is added, before
    // `ignore` has its pair.
    o.SetActive(false);
    o.AddComponent<engine::LayerCollisionRules>().ignore = {{2, 3}};
    o.SetActive(true);  // wakes with its list filled
    EXPECT_FALSE(world.LayersCollide(3, 2));
    eng.Destroy(o);
    // The frame lets the destruction take its course before the rule is expected to be lifted.
    eng.Frame(kStep);
    EXPECT_TRUE(world.LayersCollide(3, 2));
}

// A small trigger sphere at x = -1 that records what enters it: a runner's catch.
SphereCollider& RunnerTrigger(engine::Engine& eng, SceneObject** runner) {
    auto& trigger = AddShape<SphereCollider>(eng, "runner", {-1, 0, 0}, runner);
    trigger.isTrigger = true;
    trigger.radius = 0.2f;
    (*runner)->AddComponent<ContactRecorder>();
    return trigger;
}

// The runner's figure is moved several cells in one frame; both bots on the way are caught, nearest first.
TEST(Contacts, FastTriggerReportsEveryColliderPassedInOrder) {
    engine::Engine eng;
    AddShape<SphereCollider>(eng, "far", {3, 0, 0}).radius = 0.2f;
    AddShape<SphereCollider>(eng, "near", {1, 0, 0.1f}).radius = 0.2f;
    SceneObject* runner;
    RunnerTrigger(eng, &runner);
    auto& log = *runner->GetComponent<ContactRecorder>();
    eng.Frame(kStep);
    runner->transform().localPosition.x = 6.0f;
    eng.Frame(kStep);
    EXPECT_EQ(log.seen, (Seen{"trigger near", "trigger far"}));
}

// Within one step the runner slides to x = 1, jumps to x = 5 and slides on to x = 6: what
// it passes before and after the jump it touches, what lies in the jump's gap it does not;
// a bot that jumps is swept the same way.
TEST(Contacts, AJumpSkipsTheWayBetween) {
    for (const bool botJumps : {false, true}) {
        engine::Engine eng;
        SceneObject* runner;
        auto& trigger = RunnerTrigger(eng, &runner);
        auto& log = *runner->GetComponent<ContactRecorder>();
        for (const auto& [name, x] : {std::pair{"before", 0.5f}, std::pair{"gap", 3.0f}, std::pair{"after", 5.5f}})
            AddShape<SphereCollider>(eng, name, {x, 0, 0}).radius = 0.2f;
        SceneObject* bot;
        AddShape<SphereCollider>(eng, "bot", {3.0f, 0, 2.0f}, &bot).radius = 0.2f;
        eng.Frame(kStep);
        runner->transform().localPosition.x = 1.0f;
        trigger.Jumping({4.0f, 0, 0});
        runner->transform().localPosition.x = 6.0f;
        if (botJumps) {
            // from the far side of the runner's row to the near one, over the runner's way
            bot->GetComponent<SphereCollider>()->Jumping({0, 0, -4.0f});
            bot->transform().localPosition.z = -2.0f;
        }
        eng.Frame(kStep);
        EXPECT_EQ(log.seen, (Seen{"trigger before", "trigger after"})) << (botJumps ? "the bot jumps" : "");
        runner->transform().localPosition.x = 7.0f;
        eng.Frame(kStep);
        EXPECT_EQ(log.seen.size(), 2u) << "a jump is forgotten once a step has swept it";
    }
}

// A jump that lands on something at the very end of a step, with no way after it yet.
TEST(Contacts, AJumpLandingOnSomethingTouchesIt) {
    engine::Engine eng;
    SceneObject* runner;
    auto& trigger = RunnerTrigger(eng, &runner);
    auto& log = *runner->GetComponent<ContactRecorder>();
    AddShape<SphereCollider>(eng, "landing", {5.0f, 0, 0}).radius = 0.2f;
    eng.Frame(kStep);
    runner->transform().localPosition.x = 0.0f;
    trigger.Jumping({5.0f, 0, 0});
    runner->transform().localPosition.x = 5.0f;
    eng.Frame(kStep);
    EXPECT_EQ(log.seen, (Seen{"trigger landing"}));
}

TEST(Contacts, ColliderDestroyedDuringReportsReportsNothingMore) {
    engine::Engine eng;
    auto& first = AddShape<SphereCollider>(eng, "first", {1, 0, 0});
    auto& second = AddShape<SphereCollider>(eng, "second", {3, 0, 0});
    (void)first;
    SceneObject* runner;
    AddShape<SphereCollider>(eng, "runner", {-1, 0, 0}, &runner).isTrigger = true;
    auto& log = runner->AddComponent<ContactRecorder>();
    // Runs in the middle of the reports for one move, when "second" lies on the same path and is
    // still to come.
    log.onTrigger = [&](engine::Collider&) { eng.Destroy(second); };
    eng.Frame(kStep);
    runner->transform().localPosition.x = 6.0f;
    eng.Frame(kStep);
    // Stops right where "second" stood, to show that it stays silent in later frames too.
    runner->transform().localPosition.x = 3.0f;
    eng.Frame(kStep);
    EXPECT_EQ(log.seen, (Seen{"trigger first"}));
}

// Out of play in any of these ways, a collider is not reported; back in play it is.
TEST(Contacts, CollidersOutOfPlayTakeNoPart) {
    // The flag is true to take the bot out of play and false to bring it back: first by its
    // collider alone, then by its whole object.
    const std::vector<std::function<void(SceneObject&, bool)>> ways = {
        [](SceneObject& o, bool out) { o.GetComponent<SphereCollider>()->SetEnabled(!out); },
        [](SceneObject& o, bool out) { o.SetActive(!out); },
    };
    for (size_t w = 0; w < ways.size(); ++w) {
        engine::Engine eng;
        SceneObject* bot;
        AddShape<SphereCollider>(eng, "bot", {0, 0, 0}, &bot);
        SceneObject* runner;
        AddShape<SphereCollider>(eng, "runner", {0.2f, 0, 0}, &runner).isTrigger = true;
        auto& log = runner->AddComponent<ContactRecorder>();
        ways[w](*bot, true);
        eng.Frame(kStep);
        EXPECT_TRUE(log.seen.empty()) << "way " << w;
        // Nothing has moved and the two already overlap, so coming back into play has to count as
        // the beginning of a contact.
        ways[w](*bot, false);
        eng.Frame(kStep);
        EXPECT_EQ(log.seen, (Seen{"trigger bot"})) << "way " << w;
    }
}

// A pose kept from step to step follows everything it is made from: whichever changes, a
// bot that stood beside a still trigger for some steps is reported once it reaches it.
TEST(Contacts, KeptPosesFollowEveryChangeBeneathThem) {
    struct Change {
        const char* what;
        std::function<void(SceneObject& bot, SceneObject& group, SceneObject& near)> apply;
    };
    const std::vector<Change> changes = {
        {"its own place", [](SceneObject& bot, SceneObject&, SceneObject&) { bot.transform().localPosition.x = 0; }},
        {"its parent's place",
         [](SceneObject&, SceneObject& group, SceneObject&) { group.transform().localPosition.x = -2; }},
        {"its parent's scale",
         [](SceneObject&, SceneObject& group, SceneObject&) { group.transform().localScale = glm::vec3(0.1f); }},
        {"its radius",
         [](SceneObject& bot, SceneObject&, SceneObject&) { bot.GetComponent<SphereCollider>()->radius = 2; }},
        {"its parent",
         [](SceneObject& bot, SceneObject&, SceneObject& near) {
             bot.transform().SetParent(&near.transform(), false);
         }},
    };
    for (const Change& c : changes) {
        engine::Engine eng;
        SceneObject& group = eng.CreateObject("group");
        SceneObject& near = eng.CreateObject("near");
        near.transform().localPosition = {-2, 0, 0};
        SceneObject& bot = eng.CreateObject("bot", &group.transform());
        bot.transform().localPosition = {2, 0, 0};
        bot.AddComponent<SphereCollider>().radius = 0.3f;
        SceneObject* runner;
        auto& trigger = AddShape<SphereCollider>(eng, "runner", {0, 0, 0}, &runner);
        trigger.isTrigger = true;
        trigger.radius = 0.3f;
        auto& log = runner->AddComponent<ContactRecorder>();
        for (int i = 0; i < 3; ++i) eng.Frame(kStep);
        ASSERT_TRUE(log.seen.empty()) << c.what;
        c.apply(bot, group, near);
        eng.Frame(kStep);
        EXPECT_EQ(log.seen, (Seen{"trigger bot"})) << c.what;
    }
}

// The parts of a step are made again whenever what may touch changes: a wall that no trigger's
// layers reached joins once a trigger on a layer that reaches it wakes, or once its layers meet.
TEST(Contacts, WallsOutOfReachJoinOnceSomethingMayTouchThem) {
    for (const bool byRule : {false, true}) {
        engine::Engine eng;
        auto& world = eng.Service<engine::PhysicsWorld>();
        world.SetLayersCollide(8, 9, false);
        AddShape<BoxCollider>(eng, "wall", {0, 0, 0}).layer = 9;
        auto& seeker = AddShape<SphereCollider>(eng, "seeker", {0, 0, 0});
        seeker.isTrigger = true;
        seeker.layer = 8;
        ContactRecorder* log = &seeker.object().AddComponent<ContactRecorder>();
        for (int i = 0; i < 3; ++i) eng.Frame(kStep);
        ASSERT_TRUE(log->seen.empty());
        if (byRule) {
            world.SetLayersCollide(8, 9, true);
        } else {
            auto& other = AddShape<SphereCollider>(eng, "other", {0, 0, 0});
            other.isTrigger = true;
            other.layer = 9;
            log = &other.object().AddComponent<ContactRecorder>();
        }
        eng.Frame(kStep);
        EXPECT_EQ(log->seen, (Seen{"trigger wall"})) << (byRule ? "rule" : "other trigger");
    }
}

// A collider's layer and trigger flag are read at the first step it takes part in and hold
// until it leaves play: a layer changed meanwhile counts from its next time in play.
TEST(Contacts, LayerHoldsUntilTheColliderLeavesPlay) {
    engine::Engine eng;
    eng.Service<engine::PhysicsWorld>().SetLayersCollide(8, 9, false);
    auto& bot = AddShape<SphereCollider>(eng, "bot", {0, 0, 0});
    bot.layer = 9;
    auto& runner = AddShape<SphereCollider>(eng, "runner", {0.2f, 0, 0});
    runner.isTrigger = true;
    runner.layer = 8;
    auto& log = runner.object().AddComponent<ContactRecorder>();
    eng.Frame(kStep);
    bot.layer = 10;
    eng.Frame(kStep);
    EXPECT_TRUE(log.seen.empty()) << "still on the layer it joined with";
    bot.SetEnabled(false);
    eng.Frame(kStep);
    bot.SetEnabled(true);
    eng.Frame(kStep);
    EXPECT_EQ(log.seen, (Seen{"trigger bot"}));
}

}  // namespace
}  // namespace engine_test
