#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

// A physics body: moved by the physics step under gravity, stopped by the floor
// and by the solid colliders of other objects. It translates only; it does not spin.
// Its shape is the solid colliders on its object and on children without a body of their own.
class Body final : public Component {
    ENGINE_COMPONENT("Engine.Body")
public:
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;  // moved by its transform only; others still bump into it
    float restitution = 0.2f;  // share of the approach speed given back by a bounce
    float friction = 0.6f;     // sliding speed lost per unit of speed stopped by a contact
    float drag = 0.0f;         // share of the velocity lost per second
    glm::vec3 velocity{0.0f};

    template <class F>
    static void SceneFields(F& field) {
        field("mass", &Body::mass);
        field("useGravity", &Body::useGravity);
        field("isKinematic", &Body::isKinematic);
        field("restitution", &Body::restitution);
        field("friction", &Body::friction);
        field("drag", &Body::drag);
        field("velocity", &Body::velocity);
    }

    // An instantaneous change of velocity, the same whatever the mass.
    void AddVelocityChange(const glm::vec3& change) { velocity += change; }

    bool TakesPart() const;
    bool IsDynamic() const { return TakesPart() && !isKinematic; }
    float InverseMass() const { return mass > 0.0f ? 1.0f / mass : 0.0f; }

    void OnWake() override;
    void OnDestroyed() override;
};

}  // namespace engine
