#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "game/flow/game_names.h"

namespace Tagalong {

// On the "SWIPE TO MOVE" hint's pill: once the player has made `fadeAfter` swipes in this run
// (moves and swipes into a wall alike, across levels), the hint's canvas renderers fade
// out over `fadeTime` and later levels start without it. The count is kept in Game's
// store under `countKey`, which lives as long as the run.
class SwipeHint : public engine::Component {
    ENGINE_COMPONENT("Tagalong.SwipeHint")
public:
    int fadeAfter = 2;
    float fadeTime = 0.6f;
    std::string countKey{Keys::kSessionSwipes.text()};

    template <class F>
    static void SceneFields(F& field) {
        field("fadeAfter", &SwipeHint::fadeAfter);
        field("fadeTime", &SwipeHint::fadeTime);
        field("countKey", &SwipeHint::countKey);
    }

    void OnWake() override;

private:
    void OnSwipe(const glm::ivec2&);
    void SetAlpha(float alpha);
};

}  // namespace Tagalong
