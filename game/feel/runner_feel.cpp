#include "game/feel/runner_feel.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "game/flow/game.h"
#include "game/flow/game_names.h"
#include "game/flow/reduced_motion.h"
#include "toolkit/core/ez.h"
#include "toolkit/core/handler.h"

namespace Tagalong {

using KestrelTools::Core::EZ;
using KestrelTools::Core::Handler;

namespace {

constexpr float kPi = 3.14159265f;

// 1 at the start, dying away in two and a half swings: a squash that springs back past rest
float Spring(float t) { return (1.0f - t) * (1.0f - t) * std::cos(2.5f * kPi * t); }
// down and slowly up again, once: a sigh
float Dip(float t) { return std::sin(kPi * t); }
// out fast, back slower: a lean that meets the wall and lets go
float Lean(float t) {
    constexpr float out = 0.25f;
    if (t < out) return std::sin(t / out * kPi * 0.5f);
    const float c = std::cos((t - out) / (1.0f - out) * kPi * 0.5f);
    return c * c;
}

}  // namespace

void RunnerFeel::OnWake() {
    if (body) {
        restPosition_ = body->localPosition;
        restScale_ = body->localScale;
    }
    Game::Event().Bind(Events::kMoveBlocked, Handler<glm::ivec2>::Of<&RunnerFeel::OnBlocked>(this));
    Game::Event().Bind(Events::kMoveStarted, Handler<glm::ivec2>::Of<&RunnerFeel::OnStarted>(this));
    Game::Event().Bind(Events::kMoveEnded, Handler<glm::ivec2>::Of<&RunnerFeel::OnEnded>(this));
    Game::Event().Bind(Events::kLevelLost, Handler<int>::Of<&RunnerFeel::OnLost>(this));
}

void RunnerFeel::OnLost(const int&) {
    Wobble(0.25f, 0.8f, glm::vec3(0.0f), Dip);  // sinks and slowly comes up again
    if (!loseSound.empty()) Game::Event().Invoke(Events::kSoundPlay, loseSound);
}

void RunnerFeel::OnBlocked(const glm::ivec2& dir) {
    // the body is a child of the figure, which faces wherever its last slide took it
    const glm::vec3 world(static_cast<float>(dir.x), 0.0f, static_cast<float>(dir.y));
    const float scale = transform().lossyScale().x;
    const glm::vec3 local = glm::inverse(transform().rotation()) * world * (bump / (scale > 0.0f ? scale : 1.0f));
    Wobble(0.12f, 0.22f, local);
    if (!blockedSound.empty()) Game::Event().Invoke(Events::kSoundPlay, blockedSound);
}

void RunnerFeel::OnStarted(const glm::ivec2&) {
    Wobble(-0.15f, 0.2f);  // up and narrow: a spring off the cell
    if (trail && !ReducedMotion(engine())) trail->Play(true);
}

void RunnerFeel::OnEnded(const glm::ivec2&) {
    Wobble(0.3f, 0.35f);  // low and wide: the landing against the wall
    if (trail) trail->Stop(true);
    if (dust && !ReducedMotion(engine())) dust->Play(true);
}

void RunnerFeel::Wobble(float amount, float seconds, glm::vec3 offset, float (*curve)(float)) {
    if (!body || ReducedMotion(engine())) return;
    if (ez_) ez_->Kill();
    const engine::Ref<engine::Transform> b = body;
    const glm::vec3 position = restPosition_, scale = restScale_;
    if (!curve) curve = Spring;
    ez_ = EZ::SpawnPlay()->Add(seconds, [b, position, scale, amount, offset, curve](float t) {
        if (!b) return;
        const float k = t >= 1.0f ? 0.0f : amount * curve(t);
        // the volume stays about the same: lower is wider
        b->localScale = scale * glm::vec3(1.0f + 0.5f * k, 1.0f - k, 1.0f + 0.5f * k);
        b->localPosition = position + offset * (t >= 1.0f ? 0.0f : Lean(t));
    });
}

}  // namespace Tagalong
