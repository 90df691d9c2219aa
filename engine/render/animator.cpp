/*
 * Steps a cross-fade between named states: a fade request moves the current state and its clock
 * into the previous slot, and OnFrame then advances both clocks and raises the blend weight to 1.
 */
#include "engine/render/animator.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

void Animator::OnWake() {
    current_ = !defaultState.empty() ? defaultState : (states.empty() ? std::string() : states.front());
}

void Animator::CrossFade(const std::string& state, float seconds) {
    if (std::find(states.begin(), states.end(), state) == states.end()) {
        engine().console.Warning("Animator on \"" + object().name() + "\" has no state \"" + state + "\"", &object());
        return;
    }
    if (state == current_) return;
    previous_ = current_;
    previousTime_ = currentTime_;
    current_ = state;
    currentTime_ = 0.0f;
    fade_ = std::max(0.0f, seconds);
    faded_ = 0.0f;
    weight_ = fade_ > 0.0f ? 0.0f : 1.0f;
}

void Animator::OnFrame() {
    const Time& t = engine().time;
    float dt = clock == AnimatorClock::Scaled ? t.deltaTime : t.unscaledDeltaTime;
    currentTime_ += dt;
    previousTime_ += dt;
    if (weight_ < 1.0f) {
        faded_ += dt;
        // fade_ is above zero here, since CrossFade drops the weight below 1 only for a positive
        // fade; 0.1 s into a 0.4 s fade gives 0.25.
        weight_ = std::min(1.0f, faded_ / fade_);
    }
}

}  // namespace engine
