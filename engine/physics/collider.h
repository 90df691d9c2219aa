#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/field_io.h"
#include "engine/physics/collision_layer.h"
#include "engine/physics/pose_cache.h"
#include "engine/physics/shapes.h"

namespace engine {

class Body;

// A physics shape on a scene object. It follows the object's transform (position,
// rotation, lossy scale); a trigger reports what enters it and stops nothing. Its layer
// and trigger flag are read at the first step it takes part in (after it wakes, is
// enabled or its object is activated) and hold until it stops taking part.
class Collider : public Component {
public:
    glm::vec3 center{0.0f};  // in the object's local space
    bool isTrigger = false;
    CollisionLayer layer;

    template <class F>
    static void SceneFields(F& field) {
        field("center", &Collider::center);
        field("isTrigger", &Collider::isTrigger);
        field("layer", &Collider::layer);
    }

    WorldShape WorldPose() const;
    // The shape placed by `frame`, the world frame of this collider's transform.
    virtual WorldShape WorldPose(const WorldFrame& frame) const = 0;
    // Every field WorldPose reads besides the frame, so that a step can tell a kept pose still holds.
    using ShapeFields = std::array<float, 8>;
    virtual ShapeFields Fields() const = 0;
    // Takes part in contacts: enabled, on an active object, not marked for destruction.
    bool TakesPart() const;
    // The body that carries this collider: the nearest one on this object or a parent.
    Body* attachedBody() const;
    // It is about to be carried `by` (in world terms) in one jump from where it stands: the
    // next step's sweep leaves out the way between, so a jump touches nothing on the way.
    void Jumping(const glm::vec3& by);
    // It is put where it now stands, not carried there: the next step sweeps no way behind
    // it, as for a collider that has just come into play (a figure put back by an undo).
    void Placed() {
        tracked_ = false;
        jumps_.clear();
    }
    struct Jump {
        glm::vec3 at;  // the centre it jumped from
        glm::vec3 by;
    };

    void OnWake() override;
    void OnDestroyed() override;

protected:
    glm::vec3 WorldCenter(const WorldFrame& frame) const;

private:
    friend class PhysicsWorld;
    bool tracked_ = false;  // lastCenter_ holds where it was at the previous step
    glm::vec3 lastCenter_{0.0f};
    std::vector<Jump> jumps_;  // since the previous step, while tracked
    // layer and isTrigger as they were at the first step it took part in, until it leaves
    bool joined_ = false;
    bool joinedTrigger_ = false;
    int joinedLayer_ = 0;
    // the pose of the last step it was posed in, and what it was made from: the version of
    // the frame above its transform, the transform's placement and Fields(). Inputs equal to
    // the bit give the very same pose, so a step that finds them keeps it.
    struct KeptPose {
        std::uint64_t step = 0;          // the world's step that made or kept it; 0: none yet
        std::uint64_t aboveVersion = 0;  // 0: a root
        Placement placement;
        ShapeFields fields{};
        WorldShape pose;
    };
    KeptPose kept_;
};

class SphereCollider final : public Collider {
    ENGINE_COMPONENT("Engine.SphereCollider")
public:
    float radius = 0.5f;

    template <class F>
    static void SceneFields(F& field) {
        Collider::SceneFields(field);
        field("radius", &SphereCollider::radius);
    }

    using Collider::WorldPose;
    WorldShape WorldPose(const WorldFrame& frame) const override;
    ShapeFields Fields() const override;
};

class BoxCollider final : public Collider {
    ENGINE_COMPONENT("Engine.BoxCollider")
public:
    glm::vec3 size{1.0f};

    template <class F>
    static void SceneFields(F& field) {
        Collider::SceneFields(field);
        field("size", &BoxCollider::size);
    }

    using Collider::WorldPose;
    WorldShape WorldPose(const WorldFrame& frame) const override;
    ShapeFields Fields() const override;
};

enum class CapsuleAxis { X, Y, Z };

class CapsuleCollider final : public Collider {
    ENGINE_COMPONENT("Engine.CapsuleCollider")
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    CapsuleAxis axis = CapsuleAxis::Y;

    template <class F>
    static void SceneFields(F& field) {
        Collider::SceneFields(field);
        field("radius", &CapsuleCollider::radius);
        field("height", &CapsuleCollider::height);
        field("axis", &CapsuleCollider::axis);
    }

    using Collider::WorldPose;
    WorldShape WorldPose(const WorldFrame& frame) const override;
    ShapeFields Fields() const override;
};

// Capsule axes in files: "x", "y" or "z".
template <>
struct FieldIO<CapsuleAxis> {
    static void Read(const Json& j, CapsuleAxis& v, LoadContext& ctx, const std::string& place) {
        std::string s = j.is_string() ? j.get<std::string>() : "";
        if (s == "x")
            v = CapsuleAxis::X;
        else if (s == "y")
            v = CapsuleAxis::Y;
        else if (s == "z")
            v = CapsuleAxis::Z;
        else
            ctx.Fail(place, "expected \"x\", \"y\" or \"z\"");
    }
    static Json Write(CapsuleAxis v) { return v == CapsuleAxis::X ? "x" : v == CapsuleAxis::Y ? "y" : "z"; }
};

}  // namespace engine
