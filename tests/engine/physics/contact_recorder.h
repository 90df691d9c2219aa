/*
 * Shared pieces for the physics tests: a component that logs the contacts reported to its object,
 * a helper that creates an object with one collider, and the fixed frame length.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"

namespace engine_test {

// Writes every contact report it receives as "trigger OTHER" or "collision OTHER".
class ContactRecorder : public engine::Component, public engine::ContactListener {
    ENGINE_COMPONENT("Test.ContactRecorder")
public:
    std::vector<std::string> seen;
    std::function<void(engine::Collider&)> onTrigger;

    void OnTriggerEnter(engine::Collider& other) override {
        seen.push_back("trigger " + other.object().name());
        // Runs after the name is logged, so a callback may destroy colliders without losing this
        // entry.
        if (onTrigger) onTrigger(other);
    }
    void OnCollisionEnter(engine::Collider& other) override { seen.push_back("collision " + other.object().name()); }
};

inline constexpr float kStep = 1.0f / 60.0f;

// Returns the collider; `made` also hands out its object, for adding components or moving it.
template <class C>
C& AddShape(engine::Engine& eng, const std::string& name, glm::vec3 at, engine::SceneObject** made = nullptr) {
    engine::SceneObject& o = eng.CreateObject(name);
    o.transform().localPosition = at;
    if (made) *made = &o;
    return o.AddComponent<C>();
}

}  // namespace engine_test
