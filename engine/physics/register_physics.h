#pragma once

namespace engine {

class ComponentRegistry;

// Colliders, bodies and layer rules, with their editor fields.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
