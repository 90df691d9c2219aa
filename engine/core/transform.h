#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"

namespace engine {

// Placement of a scene object and its place in the hierarchy. Every scene
// object has exactly one, as its first component.
class Transform : public Component {
    ENGINE_COMPONENT("Engine.Transform")
public:
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    template <class F>
    static void SceneFields(F& field) {
        field("position", &Transform::localPosition);
        field("rotation", &Transform::localRotation);
        field("scale", &Transform::localScale);
    }

    Transform* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // With worldPositionStays the world placement is kept; otherwise the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    bool IsChildOf(const Transform& other) const;
    // A child by a '/'-separated path of names below this transform.
    Transform* Find(std::string_view path) const;

    glm::mat4 localToWorld() const;
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;
    // Turns the forward axis (+z) along `forward`, the up axis (+y) towards `up`.
    void LookAlong(const glm::vec3& forward, const glm::vec3& up = {0.0f, 1.0f, 0.0f});

private:
    friend class Engine;
    friend class SceneObject;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

// The rotation that turns +z onto `forward` with +y towards `up`.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up);

}  // namespace engine
