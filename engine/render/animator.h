#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_io.h"

namespace engine {

enum class AnimatorClock { Scaled, Unscaled };

// Named motion states with timed cross-fades. It keeps what the drawing side needs
// to pose a figure: the state faded to, the state faded from, and the blend weight.
// Disabling it freezes it where it is.
class Animator final : public Component {
    ENGINE_COMPONENT("Engine.Animator")
public:
    std::vector<std::string> states;  // the states it knows
    std::string defaultState;         // where it begins; the first state when empty
    // Scaled time by default, so a paused game (time scale 0) freezes its figures.
    AnimatorClock clock = AnimatorClock::Scaled;

    template <class F>
    static void SceneFields(F& field) {
        field("states", &Animator::states);
        field("defaultState", &Animator::defaultState);
        field("clock", &Animator::clock);
    }

    // Fades to `state` over `seconds` (0: at once). An unknown state is refused with a
    // warning; fading to the state already faded to changes nothing.
    void CrossFade(const std::string& state, float seconds);

    const std::string& currentState() const { return current_; }
    const std::string& previousState() const { return previous_; }
    // Weight of the current state, 0 to 1 over the fade; the previous state has the rest.
    float blendWeight() const { return weight_; }
    bool inTransition() const { return weight_ < 1.0f; }
    // Seconds spent in each state, for the phase of its motion.
    float currentTime() const { return currentTime_; }
    float previousTime() const { return previousTime_; }

    void OnWake() override;
    void OnFrame() override;

private:
    std::string current_, previous_;
    float weight_ = 1.0f;
    float fade_ = 0.0f, faded_ = 0.0f;
    float currentTime_ = 0.0f, previousTime_ = 0.0f;
};

// Animator clocks in files: "scaled" or "unscaled".
template <>
struct FieldIO<AnimatorClock> {
    static void Read(const Json& j, AnimatorClock& v, LoadContext& ctx, const std::string& place) {
        std::string s = j.is_string() ? j.get<std::string>() : "";
        if (s == "scaled")
            v = AnimatorClock::Scaled;
        else if (s == "unscaled")
            v = AnimatorClock::Unscaled;
        else
            ctx.Fail(place, "expected \"scaled\" or \"unscaled\"");
    }
    static Json Write(AnimatorClock v) { return v == AnimatorClock::Scaled ? "scaled" : "unscaled"; }
};

}  // namespace engine
