#pragma once
#include <deque>
#include <functional>

#include "toolkit/core/ez.h"

namespace engine {
class Engine;
}

namespace KestrelTools::Core {

// EZ's per-run state, kept as an engine service.
struct EZ::State {
    explicit State(engine::Engine& e) : engine(e) {}

    engine::Engine& engine;
    float realTime = 0.0f;
    float deltaTime = 0.0f;
    std::deque<std::function<void()>> heavyQueue;
    QueueSet ezes;
    QueueSet ezes_global;
    QueueSet ezes_play;  // scene queues on the engine's scaled time
};

}  // namespace KestrelTools::Core
