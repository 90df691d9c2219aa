/*
 * Reaches the timing state through the current engine's services and spawns queues into one of
 * three sets. Each set reads its clock by reference, and a new queue starts at that clock's
 * present value. Init ties scene unloads to the two scene sets and creates the runner object.
 */
#include "toolkit/core/ez.h"

#include <string>

#include "engine/core/engine.h"
#include "toolkit/core/ez_state.h"

namespace KestrelTools::Core {

// Each set takes the pool by reference, so pool must be initialised before them.
EZ::State::State(engine::Engine& e)
    : engine(e),
      ezes(e.time.realtimeSinceStartup, *pool),
      ezes_global(e.time.realtimeSinceStartup, *pool),
      ezes_play(e.time.scaledTime, *pool) {}

EZ::State& EZ::state() { return engine::Engine::Current().Service<State>(); }

float EZ::realTime() { return state().realTime; }
float EZ::deltaTime() { return state().deltaTime; }
const std::deque<std::function<void()>>& EZ::heavyQueue() { return state().heavyQueue; }
const EZ::QueueSet& EZ::ezes() { return state().ezes; }
const EZ::QueueSet& EZ::ezes_global() { return state().ezes_global; }
const EZ::QueueSet& EZ::ezes_play() { return state().ezes_play; }

void EZ::Enqueue(std::function<void()> task) { state().heavyQueue.push_back(std::move(task)); }

std::shared_ptr<EZ::EZQueue> EZ::Spawn(bool global) {
    State& s = state();
    // Must read the clock its set runs on: spawned at 10, a first 0.3 s step ends at 10.3.
    auto queue = s.pool->Make(s.engine.time.realtimeSinceStartup);
    (global ? s.ezes_global : s.ezes).Add(queue);
    return queue;
}

std::shared_ptr<EZ::EZQueue> EZ::SpawnGlobal() { return Spawn(true); }

std::shared_ptr<EZ::EZQueue> EZ::SpawnPlay() {
    State& s = state();
    auto queue = s.pool->Make(s.engine.time.scaledTime);
    // The set shares ownership, so the queue runs on even if the caller drops the handle.
    s.ezes_play.Add(queue);
    return queue;
}

void EZ::Init() {
    State& s = state();
    engine::Engine& engine = s.engine;
    // any scene unloading stops every scene queue, whoever spawned it
    engine.scenes.AddUnloadedListener([&s](const std::string&) {
        // Clearing unlinks queues without a final call to their steps; ezes_global is left
        // running.
        s.ezes.Clear();
        s.ezes_play.Clear();
    });
    engine::SceneObject& runner = engine.CreateObject("EZRunner");
    runner.AddComponent<EZRunner>();
    engine.MarkPersistent(runner);
}

}  // namespace KestrelTools::Core
