/*
 * Registers the sphere, box and capsule colliders, the body and the layer rules with the given
 * registry, one templated Add call per type.
 */
#include "engine/physics/register_physics.h"

#include "engine/core/component_registry.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_collision_rules.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Add<SphereCollider>();
    registry.Add<BoxCollider>();
    registry.Add<CapsuleCollider>();
    registry.Add<Body>();
    registry.Add<LayerCollisionRules>();
}

}  // namespace engine
