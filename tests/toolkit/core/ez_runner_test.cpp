/*
 * Runs whole engine frames to check when the runner ticks and what it does on each tick. The cases
 * cover long frames, a stopped time scale, heavy tasks, scene unloads, the runner's place in the
 * frame and queues made before it exists. Real time, play time and the length of a frame are
 * separate inputs here: the engine turns the length passed to Frame into all three, and the time
 * scale decides how far they differ.
 */
#include <climits>
#include <string>
#include <vector>

#include "tests/support/paths.h"
#include "tests/toolkit/core/ez_fixture.h"

namespace ez_test {
namespace {

using EZRunnerTest = EZFixture;

TEST_F(EZRunnerTest, HitchIsSkippedAndTheNextTickCatchesUp) {
    std::vector<float> calls;
    engine.Frame(0.15f);  // skipped: even the first tick waits
    EXPECT_EQ(EZ::realTime(), 0.0f);
    engine.Frame(0.05f);
    EXPECT_FLOAT_EQ(EZ::realTime(), 0.2f);
    EXPECT_FLOAT_EQ(EZ::deltaTime(), 0.2f) << "the first tick spans all time since start-up";

    // Spawned when the runner's clock reads 0.2. The next frame brings it to 0.25, half of the 0.1
    // s; the long frame gives no call, and the last one jumps to 0.45, which ends the step with
    // exactly 1.
    EZ::Spawn(false)->Add(0.1f, [&](float p) { calls.push_back(p); });
    engine.Frame(0.05f);
    engine.Frame(0.15f);
    EXPECT_FLOAT_EQ(EZ::realTime(), 0.25f) << "a skipped frame does not sample the clock";
    ASSERT_EQ(calls.size(), 1u);
    engine.Frame(0.05f);
    EXPECT_FLOAT_EQ(EZ::deltaTime(), 0.2f);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NEAR(calls[0], 0.5f, 1e-5f);
    EXPECT_EQ(calls[1], 1.0f);
    EXPECT_TRUE(EZ::ezes().empty());
}

TEST_F(EZRunnerTest, TimeScaleZeroStillAnimatesOnRealTimeAndHoldsPlayTime) {
    std::vector<int> heavy;
    std::vector<float> calls, played, afterReady;
    bool ready = false;
    for (int i = 0; i < 3; ++i) EZ::Enqueue([&heavy, i] { heavy.push_back(i); });
    EZ::Spawn(false)->Add(1.0f, [&](float p) { calls.push_back(p); });
    EZ::SpawnPlay()->Add(0.2f, [&](float p) { played.push_back(p); });
    EZ::SpawnPlay()->Wait([&] { return ready; })->Add(0.2f, [&](float p) { afterReady.push_back(p); });
    // With scale 0 the frames of 0.5 s count as 0 scaled seconds, so they are neither skipped as
    // hitches nor too long for heavy tasks: one task runs on each. Real time still advances by
    // 0.5, while play queues are called with a progress that stays at 0.
    engine.time.timeScale = 0.0f;
    engine.Frame(0.5f);
    ready = true;
    engine.Frame(0.5f);
    EXPECT_EQ(calls, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(heavy, (std::vector<int>{0, 1}));
    EXPECT_EQ(played, (std::vector<float>{0.0f, 0.0f}));
    EXPECT_TRUE(afterReady.empty()) << "its wait ends in the tick that finds it ready, at play time 0";
    engine.time.timeScale = 1.0f;
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    ASSERT_EQ(played.size(), 4u);
    EXPECT_NEAR(played[2], 0.5f, 1e-5f);
    EXPECT_EQ(played[3], 1.0f);
    ASSERT_EQ(afterReady.size(), 2u);
    EXPECT_NEAR(afterReady[0], 0.5f, 1e-5f);
    EXPECT_TRUE(EZ::ezes_play().empty());
}

TEST_F(EZRunnerTest, HeavyTasksRunOnePerSpareFrameInOrder) {
    std::vector<std::string> ran;
    EZ::Enqueue([&] { ran.push_back("a"); });
    EZ::Enqueue([&] {
        ran.push_back("b");
        // Added while c is already waiting, so it goes behind c, and it must not run within b's
        // own frame.
        EZ::Enqueue([&] { ran.push_back("d"); });
    });
    EZ::Enqueue([&] { ran.push_back("c"); });
    engine.Frame(0.03f);
    engine.Frame(0.021f);
    EXPECT_TRUE(ran.empty()) << "frames over 20 ms run no heavy task";
    engine.scenes.LoadSceneAsync("Boot");
    engine.Frame(0.03f);
    // A frame of exactly 20 ms is still short enough. The tasks queued before the scene load are
    // kept, and a is the only one run so far.
    engine.Frame(0.02f);
    EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
    engine.Frame(1.0f / 60.0f);
    engine.Frame(1.0f / 60.0f);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(EZ::heavyQueue().empty());
}

TEST_F(EZRunnerTest, SceneUnloadFreezesSceneAndPlayQueuesAndSparesGlobalOnes) {
    float sceneValue = 0.0f, globalValue = 0.0f;
    bool sceneEnded = false, globalEnded = false;
    EZ::Spawn(false)->Add(0.5f, [&](float p) { sceneValue = p; })->Add([&] { sceneEnded = true; });
    EZ::SpawnGlobal()->Add(0.5f, [&](float p) { globalValue = p; })->Add([&] { globalEnded = true; });
    bool playEnded = false;
    EZ::SpawnPlay()->Wait(0.5f)->Add([&] { playEnded = true; });
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    engine.scenes.LoadSceneAsync("Boot");
    engine.Frame(0.1f);  // the scene unloads at the end of this frame
    // Long enough for each queue to pass its 0.5 s if it still ran. The scene queue had three
    // frames, 0.3 / 0.5 = 0.6, and must stay there: the unload neither finishes the step nor runs
    // the one after it.
    for (int i = 0; i < 5; ++i) engine.Frame(0.1f);
    EXPECT_NEAR(sceneValue, 0.6f, 1e-5f);
    EXPECT_FALSE(sceneEnded);
    EXPECT_EQ(globalValue, 1.0f);
    EXPECT_TRUE(globalEnded);
    EXPECT_TRUE(EZ::ezes().empty());
    EXPECT_TRUE(EZ::ezes_global().empty());
    EXPECT_FALSE(playEnded);
    EXPECT_TRUE(EZ::ezes_play().empty());
    ASSERT_NE(engine.FindObject("EZRunner"), nullptr) << "the runner survives scene loads";
}

// A queue stopped by the unload goes with steps still to come; the next queue is made in
// its memory and must run its own steps only.
TEST_F(EZRunnerTest, AQueueMadeWhereAStoppedOneWasRunsOnlyItsOwnSteps) {
    bool stoppedEnded = false, freshEnded = false;
    EZ::Spawn(false)->Add(0.5f, [](float) {})->Add([&] { stoppedEnded = true; });
    engine.Frame(0.1f);
    engine.scenes.LoadSceneAsync("Boot");
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    EZ::Spawn(false)->Add([&] { freshEnded = true; });
    // 0.8 s, more than the stopped queue's 0.5 s, so a step left over from it would have had time
    // to run.
    for (int i = 0; i < 8; ++i) engine.Frame(0.1f);
    EXPECT_TRUE(freshEnded);
    EXPECT_FALSE(stoppedEnded);
}

// Runs its late step just before the runner's.
class LateProbe : public engine::Component {
    ENGINE_COMPONENT("Tests.LateProbe")
public:
    int ExecutionOrder() const override { return INT_MAX - 1; }
    void OnLateFrame() override {
        seen.push_back(EZ::realTime());
        // If the runner ticked before this component, seen would start at 0.05 instead of 0, and
        // the queue spawned here would run one frame late.
        EZ::Spawn(false)->Add([this] { stepped.push_back(engine().time.frameCount); });
    }
    std::vector<float> seen;
    std::vector<long> stepped;
};

TEST_F(EZRunnerTest, TicksAfterEveryOtherLateStep) {
    auto& probe = engine.CreateObject("probe").AddComponent<LateProbe>();
    engine.Frame(0.05f);
    engine.Frame(0.05f);
    // the clock only moves in the runner, and a queue spawned late in a frame runs that frame
    EXPECT_EQ(probe.seen, (std::vector<float>{0.0f, 0.05f}));
    EXPECT_EQ(probe.stepped, (std::vector<long>{1, 2}));
}

TEST(EZRunnerStartUp, QueuesSpawnedBeforeTheRunnerRunFromItsFirstTick) {
    std::vector<float> calls;
    {
        engine::Engine engine;
        EZ::Spawn(false)->Add(0.5f, [&](float p) { calls.push_back(p); });
        // Registered before Boot, so the runner comes to exist only after the first scene has
        // loaded, when the queue above is already waiting.
        engine.AddAfterFirstSceneHook([] { EZ::Init(); });
        engine.resources.SetRoot(testing_support::ContentDir());
        engine.Boot("Boot");
        engine.Frame(0.1f);
        EXPECT_EQ(calls.size(), 1u);
    }
    // a new run starts from nothing: no queues, no clock, no runner state
    engine::Engine engine;
    EXPECT_TRUE(EZ::ezes().empty());
    EXPECT_EQ(EZ::realTime(), 0.0f);
    EZ::Init();
    engine.Frame(0.1f);
    EXPECT_FLOAT_EQ(EZ::deltaTime(), 0.1f);
    // The old queue was still unfinished when its engine went; a second call here would mean that
    // it had carried over into the new run.
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
}  // namespace ez_test
