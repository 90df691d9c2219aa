/*
 * Drives queues at chosen real times and checks which steps run on which tick, with what progress,
 * and when a queue leaves its set. Most tests spawn a queue at time 0, fill it with steps that log
 * their calls, tick the runner and compare the log with the expected calls. Two tables feed the
 * parameterised tests, one for plain sequences and one for cycles without duration; the others
 * cover kills, spawning inside steps, and reuse of freed queues.
 */
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/toolkit/core/ez_fixture.h"

namespace ez_test {
namespace {

using Queue = std::shared_ptr<EZ::EZQueue>;

struct Call {
    int tick;
    std::string step;
    float progress;  // instant steps are logged with 1
    bool operator==(const Call&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Call& c) {
    return os << "{tick " << c.tick << ", " << c.step << ", " << c.progress << "}";
}

// Steps that log their calls, tagged with the tick they happened in.
struct Recorder {
    // Set by the test before a tick; steps read it when they are called, not when they are made.
    // Tests that leave it alone log their calls under 0.
    int tick = 0;
    std::vector<Call> calls;
    std::function<void(float)> Timed(const std::string& name) {
        // Holds a pointer to this Recorder, which must neither move nor die while a queue can
        // still call the step. The name is copied, as the argument may be a temporary.
        return [this, name](float p) { calls.push_back({tick, name, p}); };
    }
    std::function<void()> Instant(const std::string& name) {
        return [this, name] { calls.push_back({tick, name, 1.0f}); };
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const Call& c : calls) n += c.step == name;
        return n;
    }
};

// The size check comes first and returns on a mismatch, so the loop never indexes past the shorter
// list. It leaves only this function; the calling test goes on.
void ExpectCalls(const std::vector<Call>& actual, const std::vector<Call>& expected) {
    ASSERT_EQ(actual.size(), expected.size()) << ::testing::PrintToString(actual);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].tick, expected[i].tick) << "call " << i;
        EXPECT_EQ(actual[i].step, expected[i].step) << "call " << i;
        if (expected[i].progress == 1.0f)
            EXPECT_EQ(actual[i].progress, 1.0f) << "call " << i << " must be exactly 1";
        else
            EXPECT_NEAR(actual[i].progress, expected[i].progress, 1e-5f) << "call " << i;
    }
}

struct Sequence {
    const char* name;
    friend void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }
    std::function<void(const Queue&, Recorder&)> build;
    std::vector<float> ticks;  // real times, the queue being spawned at 0
    std::vector<Call> expected;
    int leavesOnTick;  // the tick on which the queue leaves its set
};

// Each step starts where the one before it ended, not at the tick that noticed the end. In
// LateTickShortensTheNextStep the tick at 0.75 closes A, which ended at 0.5, and gives B 0.25 /
// 0.5 = 0.5 at once. In the case late by a second, S1 ends at 0.3, the wait at 0.6 and S2 at 0.9,
// so the tick at 1.0 plays everything.
const Sequence kSequences[] = {
    {"InstantTimedInstantEveryTenth",
     [](const Queue& q, Recorder& r) { q->Add(r.Instant("A"))->Add(0.5f, r.Timed("B"))->Add(r.Instant("C")); },
     {0.1f, 0.2f, 0.3f, 0.4f, 0.5f},
     {{0, "A", 1}, {0, "B", 0.2f}, {1, "B", 0.4f}, {2, "B", 0.6f}, {3, "B", 0.8f}, {4, "B", 1}, {4, "C", 1}},
     4},
    {"FirstTickLateByASecondPlaysEverything",
     [](const Queue& q, Recorder& r) { q->Add(0.3f, r.Timed("S1"))->Wait(0.3f)->Add(0.3f, r.Timed("S2")); },
     {1.0f},
     {{0, "S1", 1}, {0, "S2", 1}},
     0},
    {"StepWithoutDurationRunsThreeTenths",
     [](const Queue& q, Recorder& r) { q->Add(r.Timed("T")); },
     {0.15f, 0.3f},
     {{0, "T", 0.5f}, {1, "T", 1}},
     1},
    {"LateTickShortensTheNextStep",
     [](const Queue& q, Recorder& r) { q->Add(0.5f, r.Timed("A"))->Add(0.5f, r.Timed("B")); },
     {0.25f, 0.75f, 1.0f},
     {{0, "A", 0.5f}, {1, "A", 1}, {1, "B", 0.5f}, {2, "B", 1}},
     2},
    {"EmptyQueueLeavesOnFirstTick", [](const Queue&, Recorder&) {}, {0.1f}, {}, 0},
};

class SequenceTest : public EZFixture, public ::testing::WithParamInterface<Sequence> {};

TEST_P(SequenceTest, StepsReceiveTheirProgress) {
    const Sequence& s = GetParam();
    Recorder r;
    Queue q = EZ::Spawn(false);
    s.build(q, r);
    for (std::size_t i = 0; i < s.ticks.size(); ++i) {
        r.tick = static_cast<int>(i);
        TickAt(s.ticks[i]);
        EXPECT_EQ(EZ::ezes().Contains(*q), static_cast<int>(i) < s.leavesOnTick) << "after tick " << i;
    }
    ExpectCalls(r.calls, s.expected);
}

INSTANTIATE_TEST_SUITE_P(EZQueue, SequenceTest, ::testing::ValuesIn(kSequences),
                         [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

using EZQueueTest = EZFixture;

TEST_F(EZQueueTest, DrainedQueueNeverRunsStepsAddedLater) {
    Recorder r;
    Queue q = EZ::Spawn(false);
    TickAt(0.1f);
    q->Add(r.Instant("late"));
    TickAt(0.2f);
    EXPECT_TRUE(r.calls.empty());
    EXPECT_TRUE(EZ::ezes().empty());
}

TEST_F(EZQueueTest, FirstStepCountsFromSpawnNotFromAdd) {
    Recorder r;
    Queue q = EZ::Spawn(false);
    // Moves the engine's clock without a tick. Counted from here the step would stand at 0.25 /
    // 0.5 = 0.5 on the tick at 0.5; counted from the spawn at 0 it is done.
    engine.time.realtimeSinceStartup = 0.25f;
    q->Add(0.5f, r.Timed("T"));
    TickAt(0.5f);
    ExpectCalls(r.calls, {{0, "T", 1}});
}

TEST_F(EZQueueTest, PredicateWaitRestartsTheClockWhenItTurnsTrue) {
    Recorder r;
    int asked = 0;
    Queue q = EZ::Spawn(false);
    q->Wait([&] {
         ++asked;
         return EZ::realTime() >= 0.5f;
     })
        ->Add(1.0f, r.Timed("T"))
        ->Add(r.Instant("End"));
    // The predicate is false at 0.25, true at 0.5 and then not asked again, hence two calls. The
    // tick at 0.75 is 0.25 s into T, the one at 1.25 is 0.75 s in.
    const float ticks[] = {0.25f, 0.5f, 0.75f, 1.25f, 1.5f};
    for (int i = 0; i < 5; ++i) {
        r.tick = i;
        TickAt(ticks[i]);
    }
    EXPECT_EQ(asked, 2);
    // nothing follows on the tick the wait ends; T then runs 1 s from 0.5
    ExpectCalls(r.calls, {{2, "T", 0.25f}, {3, "T", 0.75f}, {4, "T", 1}, {4, "End", 1}});
    EXPECT_FALSE(EZ::ezes().Contains(*q));
}

TEST_F(EZQueueTest, LoopRepeatsStepsAtTheirOwnDurationsUntilKilled) {
    Recorder r;
    Queue q = EZ::Spawn(false);
    q->Add(r.Instant("before"))->Loop()->Add(0.2f, r.Timed("X"))->Add(0.3f, r.Timed("Y"));
    std::vector<float> xEnds, yEnds;
    for (int k = 0; k < 20; ++k) {
        // Ticks fall 0.05 s off the step boundaries, so float rounding can't move an end to a
        // neighbouring tick. One cycle is 0.2 + 0.3 = 0.5 s: X ends at 0.2, 0.7, 1.2 and 1.7, each
        // seen 0.05 s later, and Y at 0.5, 1.0 and 1.5. Y's fourth end, at 2.0, lies past the last
        // tick at 1.95.
        const float at = 0.05f + 0.1f * static_cast<float>(k);
        r.calls.clear();
        TickAt(at);
        for (const Call& c : r.calls)
            if (c.step != "before" && c.progress == 1.0f) (c.step == "X" ? xEnds : yEnds).push_back(at);
        EXPECT_EQ(r.Count("before"), k == 0 ? 1 : 0) << "steps before the loop are not repeated";
    }
    const std::vector<float> xExpected{0.25f, 0.75f, 1.25f, 1.75f}, yExpected{0.55f, 1.05f, 1.55f};
    ASSERT_EQ(xEnds.size(), xExpected.size());
    ASSERT_EQ(yEnds.size(), yExpected.size());
    for (std::size_t i = 0; i < xExpected.size(); ++i) EXPECT_NEAR(xEnds[i], xExpected[i], 1e-4f);
    for (std::size_t i = 0; i < yExpected.size(); ++i) EXPECT_NEAR(yEnds[i], yExpected[i], 1e-4f);

    q->Kill();
    r.calls.clear();
    TickAt(2.5f);
    TickAt(3.0f);
    EXPECT_TRUE(r.calls.empty());
    EXPECT_TRUE(EZ::ezes().empty());
}

TEST_F(EZQueueTest, LoopCatchesUpSeveralCyclesInOneLateTick) {
    Recorder r;
    Queue q = EZ::Spawn(false);
    q->Loop()->Add(0.25f, r.Timed("X"))->Add(0.25f, r.Timed("Y"));
    // A cycle lasts 0.5 s, so four whole ones fit up to 2.0 and 0.125 s remain for the fifth X:
    // 0.125 / 0.25 = 0.5. Each step passed on the way still gets its closing 1.
    TickAt(2.125f);
    std::vector<Call> expected;
    for (int i = 0; i < 4; ++i) {
        expected.push_back({0, "X", 1});
        expected.push_back({0, "Y", 1});
    }
    expected.push_back({0, "X", 0.5f});
    ExpectCalls(r.calls, expected);
}

// Cycles that hold no time at all: each instant step runs at most once per tick.
struct InstantCycle {
    const char* name;
    friend void PrintTo(const InstantCycle& c, std::ostream* os) { *os << c.name; }
    std::function<void(const Queue&, Recorder&)> build;
    std::vector<int> bPerTick;  // calls of step B on ticks at 0.05, 0.15, 0.25, 0.35
};

// Only steps added after Loop repeat. In the second row T stands before it and ends at 0.1, so B
// first runs on the tick at 0.15 and then once on each later tick. In the third row T's closing
// call, also at 0.15, ends the looping: B runs on that tick and then no more.
const InstantCycle kInstantCycles[] = {
    {"OnlyInstantSteps",
     [](const Queue& q, Recorder& r) { q->Loop()->Add(r.Instant("A"))->Add(r.Instant("B")); },
     {1, 1, 1, 1}},
    {"LoopAddedAfterTheTimedStep",
     [](const Queue& q, Recorder& r) { q->Add(0.1f, r.Timed("T"))->Loop()->Add(r.Instant("B")); },
     {0, 1, 1, 1}},
    {"UnloopDropsTheTimedStepWhileLoopIsPending",
     [](const Queue& q, Recorder& r) {
         q->Loop()
             ->Add(0.1f,
                   [&r, raw = q.get()](float p) {
                       // The step keeps a plain pointer to its queue. The queue holds the step, so
                       // a shared pointer captured here would make the two keep each other alive.
                       r.calls.push_back({r.tick, "T", p});
                       if (p == 1.0f) raw->Unloop();
                   })
             ->Add(r.Instant("B"));
     },
     {0, 1, 0, 0}},
};

class InstantCycleTest : public EZFixture, public ::testing::WithParamInterface<InstantCycle> {};

TEST_P(InstantCycleTest, TickAlwaysFinishes) {
    Recorder r;
    Queue q = EZ::Spawn(false);
    GetParam().build(q, r);
    const float ticks[] = {0.05f, 0.15f, 0.25f, 0.35f};
    for (size_t i = 0; i < 4; ++i) {
        r.calls.clear();
        // A cycle that takes no time never uses up the time of a tick, so catching up without a
        // limit would spin here forever. That this call returns is part of the test.
        TickAt(ticks[i]);
        EXPECT_EQ(r.Count("B"), GetParam().bPerTick[i]) << "tick " << i;
        EXPECT_LE(r.Count("A"), 1);
    }
    EXPECT_TRUE(EZ::ezes().Contains(*q));
}

INSTANTIATE_TEST_SUITE_P(EZQueue, InstantCycleTest, ::testing::ValuesIn(kInstantCycles),
                         [](const ::testing::TestParamInfo<InstantCycle>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(EZQueueTest, KillInsideAPartialCallStopsAtThatValue) {
    Recorder r;
    Queue q = EZ::Spawn(false);
    float last = -1.0f;
    q->Add(1.0f, [&, raw = q.get()](float p) {
         last = p;
         if (p >= 0.5f) raw->Kill();
     })->Add(r.Instant("End"));
    TickAt(0.25f);
    TickAt(0.5f);
    TickAt(0.75f);
    TickAt(2.0f);
    EXPECT_EQ(last, 0.5f);
    EXPECT_EQ(r.Count("End"), 0);
    EXPECT_FALSE(EZ::ezes().Contains(*q));
}

TEST_F(EZQueueTest, KillInsideTheFinalCallOfALoopingStepEndsTheQueue) {
    Recorder r;
    Queue q = EZ::Spawn(false);
    q->Loop()
        ->Add(0.25f,
              [&, raw = q.get()](float p) {
                  r.calls.push_back({r.tick, "X", p});
                  if (p == 1.0f) raw->Kill();
              })
        ->Add(r.Instant("Y"));
    // Four cycles of 0.25 s would fit into this tick. The kill in the first closing call must stop
    // the catching up at once: neither Y, next in line, nor a second X may follow.
    TickAt(1.0f);
    TickAt(2.0f);
    ExpectCalls(r.calls, {{0, "X", 1}});
}

TEST_F(EZQueueTest, KillFromOutsideLeavesTheLastValueAndIsIdempotent) {
    Recorder r;
    float value = 0.0f;
    Queue q = EZ::Spawn(false);
    q->Add(1.0f, [&](float p) { value = p; })->Add(r.Instant("End"));
    Queue other = EZ::Spawn(false);
    other->Add(1.0f, r.Timed("Other"));
    TickAt(0.5f);
    q->Kill();
    q->Kill();
    TickAt(2.0f);
    EXPECT_EQ(value, 0.5f);
    EXPECT_EQ(r.Count("End"), 0);
    EXPECT_EQ(r.Count("Other"), 2) << "killing one queue must not disturb another";
    other->Kill();  // already drained
    EXPECT_TRUE(EZ::ezes().empty());
}

TEST_F(EZQueueTest, QueueKilledEarlierInTheTickStillGetsItsCall) {
    Recorder r;
    // Declared ahead of the killer, whose step reads it by reference, but spawned after it, so
    // that the killer is stepped first. On the tick at 0.25 the kill lands before the victim's
    // turn; the victim still gets that call, and nothing at 2.0.
    Queue victim;
    Queue killer = EZ::Spawn(false);
    killer->Wait(0.2f)->Add([&] { victim->Kill(); });
    victim = EZ::Spawn(false);
    victim->Add(1.0f, r.Timed("V"))->Add(r.Instant("End"));
    const float ticks[] = {0.125f, 0.25f, 2.0f};
    for (int i = 0; i < 3; ++i) {
        r.tick = i;
        TickAt(ticks[i]);
    }
    ExpectCalls(r.calls, {{0, "V", 0.125f}, {1, "V", 0.25f}});
}

TEST_F(EZQueueTest, QueueSpawnedInsideAStepWaitsForTheNextTickOfItsSet) {
    Recorder r;
    Queue q = EZ::Spawn(false);
    q->Add([&] {
        EZ::Spawn(false)->Add(r.Instant("scene"));
        EZ::SpawnGlobal()->Add(r.Instant("global"));
    });
    TickAt(0.1f);
    // the global set is stepped after the scene set, from its own snapshot
    ExpectCalls(r.calls, {{0, "global", 1}});
    r.tick = 1;
    TickAt(0.2f);
    ExpectCalls(r.calls, {{0, "global", 1}, {1, "scene", 1}});
}

// Running queues sit side by side in their set; those that leave make the others move up.
TEST_F(EZQueueTest, QueuesKeepTheirOwnStateAsOthersLeaveAndJoin) {
    Recorder r;
    EZ::Spawn(false)->Add(r.Instant("gone"));
    Queue waiting = EZ::Spawn(false);
    waiting->Wait([&] { return EZ::realTime() >= 0.2f; })->Add(0.5f, r.Timed("W"));
    Queue killed = EZ::Spawn(false);
    killed->Add(1.0f, r.Timed("K"));
    Queue spawner = EZ::Spawn(false);
    // a step that fills the set's waiting room and then still reads what it captured
    spawner->Add([&, tag = std::string("after")] {
        for (int i = 0; i < 100; ++i) EZ::Spawn(false)->Add(0.05f, [](float) {});
        r.calls.push_back({r.tick, tag, 1.0f});
    });
    TickAt(0.1f);
    r.tick = 1;
    TickAt(0.2f);  // "gone" and "spawner" have left: the others have moved up
    // K has had its calls at 0.1 and 0.2 and gets none at 0.45. W's wait turned true at 0.2, so
    // 0.45 is 0.25 s into its 0.5 s.
    killed->Kill();
    r.tick = 2;
    TickAt(0.45f);
    ExpectCalls(r.calls, {{0, "gone", 1}, {0, "K", 0.1f}, {0, "after", 1}, {1, "K", 0.2f}, {2, "W", 0.5f}});
    EXPECT_EQ(EZ::ezes().size(), 1u) << "the hundred short queues and the killed one are gone";
    EXPECT_TRUE(EZ::ezes().Contains(*waiting));
}

// Spawned queues reuse the memory and step lists of freed ones: a handle kept by a caller
// must go on naming its own queue, and a reused one must start with nothing of the old.
TEST_F(EZQueueTest, ReusedQueuesStartAfreshAndKeptHandlesKeepTheirQueue) {
    Recorder r;
    Queue kept = EZ::Spawn(false);
    kept->Add(r.Instant("kept"));
    Queue old = EZ::Spawn(false);
    old->Loop()->Add(1.0f, r.Timed("old"))->Wait(1.0f);
    const std::weak_ptr<EZ::EZQueue> watcher = old;
    TickAt(0.1f);
    old->Kill();
    // The set holds on to the killed queue until the next tick. With the test's own handle dropped
    // here, that tick lets go of the last owner and the watcher expires.
    old.reset();
    TickAt(0.2f);  // the killed queue's slot is let go here
    ASSERT_TRUE(watcher.expired());
    // Several are made, to give the freed memory more than one chance to come back. Only the first
    // gets a step, so a step or loop left from the old queue would show in the log or in isLooped.
    const std::vector<Queue> fresh{EZ::Spawn(false), EZ::Spawn(false), EZ::Spawn(false), EZ::Spawn(false)};
    fresh[0]->Add(r.Instant("fresh"));
    r.tick = 1;
    TickAt(0.3f);
    r.tick = 2;
    TickAt(5.0f);
    ExpectCalls(r.calls, {{0, "kept", 1}, {0, "old", 0.1f}, {1, "fresh", 1}});
    for (const Queue& q : fresh) {
        EXPECT_NE(q.get(), kept.get());
        EXPECT_FALSE(q->isLooped());
    }
    EXPECT_TRUE(EZ::ezes().empty());
    kept->Add(r.Instant("again"));  // a queue that has left its set runs nothing more
    TickAt(6.0f);
    EXPECT_EQ(r.Count("again"), 0);
}

// Steps small enough to sit in the set's array itself (one pointer) and larger ones (a
// std::function, 96 bytes: kept in cells of two sizes beside the array) must loop alike,
// after a wait that ended itself, also when a queue's steps change from one size to another.
TEST_F(EZQueueTest, StepsOfEverySizeLoopAlikeAfterAWait) {
    for (int kind = 0; kind < 4; ++kind) {
        int ends = 0;
        auto small = [&ends](float p) { ends += p == 1.0f; };
        std::function<void(float)> medium = small;
        auto large = [&ends, pad = std::array<char, 80>{}](float p) { ends += p == 1.0f && pad[0] == 0; };
        Queue q = EZ::Spawn(false);
        // Each round sets the clock back to 0.05. The wait turns true on that first tick and
        // restarts the queue's own clock there, so all four kinds run on the same times, whatever
        // the clock read at the spawn.
        q->Wait([] { return EZ::realTime() >= 0.05f; })->Loop();
        if (kind == 0) q->Add(0.1f, small);
        if (kind == 1) q->Add(0.1f, medium);
        if (kind == 2) q->Add(0.1f, large);
        if (kind == 3) q->Add(0.04f, large)->Add(0.0f, medium)->Add(0.05f, small);
        for (int i = 1; i <= 8; ++i) TickAt(0.05f * static_cast<float>(i));
        // one step ends at 0.15, 0.25 and 0.35; the three at 0.09 (two), 0.14, 0.18 (two) ... 0.36 (two)
        EXPECT_EQ(ends, kind == 3 ? 11 : 3) << "kind " << kind;
        // Left alone, the loop would run on into the next round and count through a reference to
        // an ends that no longer exists.
        q->Kill();
    }
}

// Uses no fixture, so that the engine can die in the inner block while the handle lives on. The
// handle still owns its queue, and Kill must cope with the engine being gone.
TEST(EZQueueLifetime, KillAfterTheEngineIsGoneIsHarmless) {
    Queue kept;
    {
        engine::Engine engine;
        kept = EZ::Spawn(false);
        kept->Add(1.0f, [](float) {});
    }
    kept->Kill();
    SUCCEED();
}

}  // namespace
}  // namespace ez_test
