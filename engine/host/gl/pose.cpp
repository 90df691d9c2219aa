#include "engine/host/gl/pose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "engine/render/animator.h"

namespace engine::gl {

namespace {

struct Gait {
    float stepsPerSecond, bounce, leanDegrees;
};

FigurePose Stride(const Gait& g, float t) {
    const float phase = glm::pi<float>() * g.stepsPerSecond * t;  // one hop per step
    FigurePose p;
    p.lift = g.bounce * std::fabs(std::sin(phase));
    p.lean = glm::radians(g.leanDegrees);
    p.squash = 1.0f - 0.05f * std::cos(2.0f * phase);  // flattest at each landing
    return p;
}

}  // namespace

FigurePose StatePose(std::string_view state, float t) {
    if (state == "Idle") {
        FigurePose p;
        p.squash = 1.0f + 0.035f * std::sin(glm::two_pi<float>() * t / 1.8f);
        return p;
    }
    if (state == "Walk") return Stride({3.0f, 0.08f, 8.0f}, t);
    if (state == "Run") return Stride({4.5f, 0.11f, 15.0f}, t);
    return {};
}

FigurePose Blend(const FigurePose& a, const FigurePose& b, float w) {
    w = std::clamp(w, 0.0f, 1.0f);
    return {a.lift + (b.lift - a.lift) * w, a.lean + (b.lean - a.lean) * w, a.squash + (b.squash - a.squash) * w};
}

FigurePose AnimatorPose(const Animator* a) {
    if (!a) return {};
    FigurePose current = StatePose(a->currentState(), a->currentTime());
    if (!a->inTransition()) return current;
    return Blend(StatePose(a->previousState(), a->previousTime()), current, a->blendWeight());
}

}  // namespace engine::gl
