#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "game/flow/game_names.h"
#include "toolkit/core/typed_names.h"

namespace Tagalong {

// On a level's hint card: the card goes ("hint_visible" false) once the player makes a move,
// a swipe into a wall too; a tap on it does the same through its button.
class HintCard : public engine::Component, public KestrelTools::Core::UsesNames {
    ENGINE_COMPONENT("Tagalong.HintCard")
public:
    void OnWake() override;
    void NamesUsed(std::vector<KestrelTools::Core::NameInfo>& out) const override;

private:
    void OnSwipe(const glm::ivec2&);
};

}  // namespace Tagalong
