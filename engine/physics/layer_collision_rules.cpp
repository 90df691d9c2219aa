/*
 * Switches collisions off for the listed layer pairs on waking and on again when destroyed.
 */
#include "engine/physics/layer_collision_rules.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {

void LayerCollisionRules::OnWake() {
    auto& world = engine().Service<PhysicsWorld>();
    for (const glm::ivec2& pair : ignore) world.SetLayersCollide(pair.x, pair.y, false);
}

void LayerCollisionRules::OnDestroyed() {
    auto& world = engine().Service<PhysicsWorld>();
    // Sets each pair to colliding outright, whatever it was before OnWake.
    for (const glm::ivec2& pair : ignore) world.SetLayersCollide(pair.x, pair.y, true);
}

}  // namespace engine
