#include "engine/render/sprite_renderer.h"

#include "engine/core/component_registry.h"

namespace engine {

void RegisterSpriteComponents(ComponentRegistry& registry) {
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Field("color", &SpriteRenderer::color)
        .Field("sprite", &SpriteRenderer::sprite);
}

}  // namespace engine
