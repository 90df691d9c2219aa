#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "game/flow/game_names.h"
#include "toolkit/core/references.h"
#include "toolkit/core/typed_names.h"

namespace Tagalong {

// A finger drawn over the board that swipes, again and again, the way "finger_dir" says
// ("up", "down", "left", "right"; empty: none): the first level shows so a good swipe of
// every move. It slides `distance` canvas units from where it is laid out in `period`
// seconds of real time, fading in and out, and is clear while there is nothing to show.
class FingerHint : public engine::Component, public KestrelTools::Core::UsesNames {
    ENGINE_COMPONENT("Tagalong.FingerHint")
public:
    float distance = 160.0f;
    float period = 1.2f;

    template <class F>
    static void SceneFields(F& field) {
        field("distance", &FingerHint::distance);
        field("period", &FingerHint::period);
    }

    void OnWake() override;
    void OnFrame() override;
    void NamesUsed(std::vector<KestrelTools::Core::NameInfo>& out) const override;

private:
    void OnDir(const KestrelTools::Core::Text& dir);
    void SetAlpha(float alpha);

    glm::vec2 home_{0.0f};
    glm::vec2 dir_{0.0f};
    float started_ = 0.0f;
};

}  // namespace Tagalong
