/*
 * Turns each collider's local dimensions and its transform's world frame into the world shape that
 * PhysicsWorld tests for overlap. Waking registers the collider with that service and destruction
 * removes it. During a step the world reuses the kept pose while Fields() and the placement are
 * unchanged, so a member read by WorldPose(frame) but missing from Fields() would leave a stale
 * shape in use.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
float MaxOf(const glm::vec3& v) { return std::max(v.x, std::max(v.y, v.z)); }
}  // namespace

bool Collider::TakesPart() const { return IsActiveAndEnabled() && !object().destroyed(); }

Body* Collider::attachedBody() const {
    for (Transform* t = &transform(); t; t = t->parent())
        if (Body* b = t->object().GetComponent<Body>()) return b;
    return nullptr;
}

void Collider::OnWake() { engine().Service<PhysicsWorld>().Add(*this); }
void Collider::OnDestroyed() { engine().Service<PhysicsWorld>().Remove(*this); }

WorldShape Collider::WorldPose() const { return WorldPose(FrameOf(transform())); }

void Collider::Jumping(const glm::vec3& by) {
    // untracked, the next step starts its sweep from where it then is anyway
    if (tracked_) jumps_.push_back({WorldPose().center, by});
}

glm::vec3 Collider::WorldCenter(const WorldFrame& frame) const {
    return glm::vec3(frame.matrix * glm::vec4(center, 1.0f));
}

WorldShape SphereCollider::WorldPose(const WorldFrame& frame) const {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = WorldCenter(frame);
    // A sphere stays round under uneven scale by taking the largest factor: radius 0.5 at scale
    // (1, 3, 2) gives 1.5.
    s.radius = std::fabs(radius) * MaxOf(glm::abs(frame.scale));
    return s;
}

// Entries not listed are zero-filled, which keeps the world's bitwise comparison of the whole
// array dependable.
Collider::ShapeFields SphereCollider::Fields() const { return {center.x, center.y, center.z, radius}; }

WorldShape BoxCollider::WorldPose(const WorldFrame& frame) const {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = WorldCenter(frame);
    glm::mat3 r = glm::mat3_cast(frame.rotation);
    for (int i = 0; i < 3; ++i) s.axes[i] = r[i];
    s.half = glm::abs(size) * 0.5f * glm::abs(frame.scale);
    return s;
}

Collider::ShapeFields BoxCollider::Fields() const { return {center.x, center.y, center.z, size.x, size.y, size.z}; }

WorldShape CapsuleCollider::WorldPose(const WorldFrame& frame) const {
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.center = WorldCenter(frame);
    int a = static_cast<int>(axis);
    glm::vec3 sc = glm::abs(frame.scale);
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != a) across = std::max(across, sc[i]);
    s.radius = std::fabs(radius) * across;
    // Half the core segment, without the caps: radius 0.5, height 2 and scale (1, 2, 1) along Y
    // give 2 - 0.5 = 1.5. A height below the diameter clamps to 0, leaving a sphere.
    float halfCore = std::max(0.0f, std::fabs(height) * sc[a] * 0.5f - s.radius);
    glm::mat3 r = glm::mat3_cast(frame.rotation);
    s.segmentHalf = r[a] * halfCore;
    return s;
}

Collider::ShapeFields CapsuleCollider::Fields() const {
    return {center.x, center.y, center.z, radius, height, static_cast<float>(axis)};
}

}  // namespace engine
