/*
 * Makes the sprite component known to the component registry.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/component_registry.h"

namespace engine {

void RegisterSpriteComponents(ComponentRegistry& registry) { registry.Add<SpriteRenderer>(); }

}  // namespace engine
