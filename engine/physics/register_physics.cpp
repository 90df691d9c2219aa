#include "engine/physics/register_physics.h"

#include "engine/core/component_registry.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_collision_rules.h"

namespace engine {

namespace {
template <class T>
ComponentRegistry::Builder<T> RegisterCollider(ComponentRegistry& registry, const char* name) {
    auto b = registry.Register<T>(name);
    b.Field("center", &T::center).Field("isTrigger", &T::isTrigger).Field("layer", &T::layer);
    return b;
}
}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    RegisterCollider<SphereCollider>(registry, "SphereCollider").Field("radius", &SphereCollider::radius);
    RegisterCollider<BoxCollider>(registry, "BoxCollider").Field("size", &BoxCollider::size);
    RegisterCollider<CapsuleCollider>(registry, "CapsuleCollider")
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("axis", &CapsuleCollider::axis);
    registry.Register<Body>("Body")
        .Field("mass", &Body::mass)
        .Field("useGravity", &Body::useGravity)
        .Field("isKinematic", &Body::isKinematic)
        .Field("restitution", &Body::restitution)
        .Field("friction", &Body::friction)
        .Field("drag", &Body::drag)
        .Field("velocity", &Body::velocity);
    registry.Register<LayerCollisionRules>("LayerCollisionRules").Field("ignore", &LayerCollisionRules::ignore);
}

}  // namespace engine
