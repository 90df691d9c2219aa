#include "toolkit/core/ez_runner.h"

#include "engine/core/engine.h"
#include "toolkit/core/ez_state.h"

namespace KestrelTools::Core {

void EZ::EZRunner::OnLateFrame() {
    engine::Engine& e = engine();
    const float frame = e.time.deltaTime;
    // a hitch does no animation work; absolute step times catch up next tick
    if (frame > 0.1f) return;
    State& s = e.Service<State>();
    s.realTime = e.time.realtimeSinceStartup;
    s.deltaTime = s.realTime - lastTime_;
    lastTime_ = s.realTime;
    s.ezes.Step(s.realTime);
    s.ezes_play.Step(e.time.scaledTime);
    s.ezes_global.Step(s.realTime);
    if (!s.heavyQueue.empty() && frame <= 0.02f) {
        auto task = std::move(s.heavyQueue.front());
        s.heavyQueue.pop_front();
        task();
    }
}

}  // namespace KestrelTools::Core
