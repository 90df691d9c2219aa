#pragma once
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"

namespace Tagalong {

struct BotCatch;

// On the runner's figure: every catch seen and heard. Its pop climbs with each catch of
// the same move, the burst takes the caught bot's colour, and a move that catches more
// than one bot is praised.
class CatchFeel : public engine::Component {
    ENGINE_COMPONENT("Tagalong.CatchFeel")
public:
    engine::Ref<engine::ParticleSystem> burst;  // tinted before the catch plays it
    std::vector<std::string> sounds{"catch", "catch2",
                                    "catch3"};  // by the catch's number in its move; the last repeats
    std::string comboText = "COMBO x{0}!";      // {0}: bots caught so far in the move
    glm::vec4 comboColor{1.0f, 0.85f, 0.2f, 1.0f};

    template <class F>
    static void SceneFields(F& field) {
        field("burst", &CatchFeel::burst);
        field("sounds", &CatchFeel::sounds);
        field("comboText", &CatchFeel::comboText);
        field("comboColor", &CatchFeel::comboColor);
    }

    void OnWake() override;

private:
    void OnCaught(const BotCatch& caught);
};

}  // namespace Tagalong
