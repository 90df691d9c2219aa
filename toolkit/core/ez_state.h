#pragma once
#include <deque>
#include <functional>
#include <memory>

#include "toolkit/core/ez.h"
#include "toolkit/core/ez_queue_pool.h"
#include "toolkit/core/ez_queue_set.h"

namespace engine {
class Engine;
}

namespace KestrelTools::Core {

// EZ's per-run state, kept as an engine service.
struct EZ::State {
    explicit State(engine::Engine& e);

    engine::Engine& engine;
    float realTime = 0.0f;
    float deltaTime = 0.0f;
    std::deque<std::function<void()>> heavyQueue;
    // before the sets: their queues give their step lists back to it as they go
    std::shared_ptr<QueuePool> pool = std::make_shared<QueuePool>();
    QueueSet ezes;         // on real time
    QueueSet ezes_global;  // on real time
    QueueSet ezes_play;    // scene queues on the engine's scaled time
};

}  // namespace KestrelTools::Core
