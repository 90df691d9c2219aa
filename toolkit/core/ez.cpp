/*
 * Gives access to the timing state, which each accessor looks up in the current engine. Spawn
 * draws a queue from the pool and puts it in the scene or global set, where it waits for a tick to
 * admit it. Init ties the scene set to scene unloading and creates the runner object.
 */
#include "toolkit/core/ez.h"

#include <string>

#include "engine/core/engine.h"
#include "toolkit/core/ez_state.h"

namespace KestrelTools::Core {

EZ::State& EZ::state() { return engine::Engine::Current().Service<State>(); }

float EZ::realTime() { return state().realTime; }
float EZ::deltaTime() { return state().deltaTime; }
const std::deque<std::function<void()>>& EZ::heavyQueue() { return state().heavyQueue; }
const EZ::QueueSet& EZ::ezes() { return state().ezes; }
const EZ::QueueSet& EZ::ezes_global() { return state().ezes_global; }

void EZ::Enqueue(std::function<void()> task) { state().heavyQueue.push_back(std::move(task)); }

std::shared_ptr<EZ::EZQueue> EZ::Spawn(bool global) {
    State& s = state();
    auto queue = s.pool->Make(s.engine.time);
    (global ? s.ezes_global : s.ezes).Add(queue);
    return queue;
}

std::shared_ptr<EZ::EZQueue> EZ::SpawnGlobal() { return Spawn(true); }

// Call once per engine: a second call would add another listener and another runner.
void EZ::Init() {
    State& s = state();
    engine::Engine& engine = s.engine;
    // any scene unloading stops every scene queue, whoever spawned it
    engine.scenes.AddUnloadedListener([&s](const std::string&) { s.ezes.Clear(); });
    engine::SceneObject& runner = engine.CreateObject("EZRunner");
    runner.AddComponent<EZRunner>();
    engine.MarkPersistent(runner);
}

}  // namespace KestrelTools::Core
