#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "game/flow/game_names.h"
#include "toolkit/core/typed_names.h"

namespace Tagalong {

// On the "SWIPE TO MOVE" hint's pill: once the player has made `fadeAfter` swipes in this run
// (moves and swipes into a wall alike, across levels), the hint's canvas renderers fade
// out over `fadeTime` and later levels start without it. The count is kept in Game's
// store under `countKey`, which lives as long as the run.
class SwipeHint : public engine::Component, public KestrelTools::Core::UsesNames {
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
    void NamesUsed(std::vector<KestrelTools::Core::NameInfo>& out) const override {
        using namespace KestrelTools::Core;
        out.push_back(InfoOf<int>(NameKind::Key, countKey, kReads | kWrites));
    }

private:
    void OnSwipe(const glm::ivec2&);
    void SetAlpha(float alpha);
};

}  // namespace Tagalong
