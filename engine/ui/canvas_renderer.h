#pragma once
#include <glm/vec4.hpp>

#include "engine/core/component.h"

namespace engine {

// Tints the graphics of its object: buttons and fades change it, not their colour.
class CanvasRenderer : public Component {
    ENGINE_COMPONENT("Engine.CanvasRenderer")
public:
    glm::vec4 color{1.0f};  // multiplies the graphic's colour
    float alpha = 1.0f;     // multiplies the result's alpha

    template <class F>
    static void SceneFields(F& field) {
        field("color", &CanvasRenderer::color);
        field("alpha", &CanvasRenderer::alpha);
    }
};

}  // namespace engine
