#pragma once
#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace engine {

class Graphic;

// Lets the graphics of the canvas on its object receive pointer events.
class GraphicRaycaster : public Component {
    ENGINE_COMPONENT("Engine.GraphicRaycaster")
public:
    void OnWake() override;
    // The last-drawn raycast target of this object's canvas under `point`
    // (pixels, origin bottom-left), or null.
    Graphic* Raycast(glm::vec2 point) const;
};

}  // namespace engine
