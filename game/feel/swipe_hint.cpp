/*
 * Counts swipes in the run's store and hides the hint once they reach fadeAfter, at once on waking
 * or with a fade at the swipe that gets there.
 */
#include "game/feel/swipe_hint.h"

#include <algorithm>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_renderer.h"
#include "game/flow/game.h"
#include "game/flow/game_names.h"
#include "toolkit/core/ez_queue.h"
#include "toolkit/core/handler.h"

namespace Tagalong {

using KestrelTools::Core::EZ;
using KestrelTools::Core::Handler;

void SwipeHint::OnWake() {
    if (Game::Data().Get<int>(countKey, 0) >= fadeAfter) SetAlpha(0.0f);
    Game::Event().Bind(Events::kMoveStarted, Handler<glm::ivec2>::Of<&SwipeHint::OnSwipe>(this));
    Game::Event().Bind(Events::kMoveBlocked, Handler<glm::ivec2>::Of<&SwipeHint::OnSwipe>(this));
}

void SwipeHint::OnSwipe(const glm::ivec2&) {
    const int n = Game::Data().Get<int>(countKey, 0) + 1;
    Game::Data().Set<int>(countKey, n);
    // Equality starts the fade a single time: with fadeAfter 2, the first swipe returns here, the
    // second fades, and the third returns again.
    if (n != fadeAfter) return;
    const engine::Ref<SwipeHint> self(this);
    EZ::Spawn(false)->Add(fadeTime, [self](float t) {
        // Tested at each step, as the component may be gone before the fade ends.
        if (self) self->SetAlpha(1.0f - std::clamp(t, 0.0f, 1.0f));
    });
}

void SwipeHint::SetAlpha(float alpha) {
    object().ForEachInChildren<engine::CanvasRenderer>([alpha](engine::CanvasRenderer& r) { r.alpha = alpha; }, true);
}

}  // namespace Tagalong
