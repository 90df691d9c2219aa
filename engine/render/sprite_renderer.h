#pragma once
#include <memory>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace engine {

class ComponentRegistry;

// Draws a sprite in the world, tinted by `color`.
class SpriteRenderer : public Component {
    ENGINE_COMPONENT("Engine.SpriteRenderer")
public:
    glm::vec4 color{1.0f};
    std::shared_ptr<const Sprite> sprite;

    template <class F>
    static void SceneFields(F& field) {
        field("color", &SpriteRenderer::color);
        field("sprite", &SpriteRenderer::sprite);
    }
};

// SpriteRenderer for scene files.
void RegisterSpriteComponents(ComponentRegistry& registry);

}  // namespace engine
