/*
 * Swipes a finger picture from its resting place in the direction last written to the finger key.
 * OnDir keeps the direction and restarts the clock; OnFrame works out position and fade from the
 * time since then, so no progress is stored between frames.
 */
#include "game/feel/finger_hint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/game.h"
#include "game/flow/level_data.h"
#include "toolkit/core/handler.h"

namespace Tagalong {

using KestrelTools::Core::Handler;

void FingerHint::OnWake() {
    // The laid-out position is taken once, before OnFrame moves the element; each frame offsets
    // from it, so the slide can't drift.
    if (auto* rt = dynamic_cast<engine::RectTransform*>(&transform())) home_ = rt->anchoredPosition;
    SetAlpha(0.0f);
    Game::Data().Bind(Keys::kFingerDir, Handler<KestrelTools::Core::Text>::Of<&FingerHint::OnDir>(this));
}

void FingerHint::NamesUsed(std::vector<KestrelTools::Core::NameInfo>& out) const {
    using namespace KestrelTools::Core;
    out.push_back(InfoOf<std::string>(NameKind::Key, Keys::kFingerDir.text(), kReads));
}

void FingerHint::OnDir(const KestrelTools::Core::Text& dir) {
    // LevelArrow turns the word into a step; its cell, 0, 0, plays no part. An absent value counts
    // as an empty word.
    const LevelArrow arrow{0, 0, dir.value_or("")};
    dir_ = glm::vec2(arrow.step());
    started_ = engine().time.realtimeSinceStartup;
    // OnFrame returns early without a direction, so the finger must be cleared here or it would
    // keep its last alpha.
    if (dir_ == glm::vec2(0.0f)) SetAlpha(0.0f);
}

void FingerHint::OnFrame() {
    if (dir_ == glm::vec2(0.0f) || period <= 0.0f) return;
    const float t = std::fmod(engine().time.realtimeSinceStartup - started_, period) / period;
    // pressed, swiped the first two thirds of the way, lifted
    const float along = std::clamp((t - 0.15f) / 0.6f, 0.0f, 1.0f);
    // Eases in and out: a quarter of the time covers about 0.16 of the distance, half the time
    // half of it.
    const float eased = along * along * (3.0f - 2.0f * along);
    if (auto* rt = dynamic_cast<engine::RectTransform*>(&transform()))
        rt->anchoredPosition = home_ + dir_ * distance * eased;
    SetAlpha(std::clamp(std::min(t / 0.15f, (1.0f - t) / 0.15f), 0.0f, 1.0f));
}

void FingerHint::SetAlpha(float alpha) {
    object().ForEachInChildren<engine::CanvasRenderer>([alpha](engine::CanvasRenderer& r) { r.alpha = alpha; }, true);
}

}  // namespace Tagalong
