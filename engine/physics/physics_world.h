#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/physics/pose_cache.h"
#include "engine/physics/shapes.h"

namespace engine {

class Body;
class Collider;
class Transform;
class Engine;
class SceneObject;

// The per-engine physics: the colliders and bodies that are awake, the layer
// matrix, and the contacts that are going on. Steps in the frame's physics phase.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine);

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    bool floorEnabled = true;  // the ground plane: stops bodies, reports nothing
    float floorHeight = 0.0f;
    float contactOffset = 0.01f;   // solid shapes this close still count as touching
    float bounceThreshold = 1.0f;  // slower impacts do not bounce, so bodies settle

    // Which layers may touch which; every pair may touch until told otherwise.
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Body& b);
    void Remove(Body& b);

    // One fixed step of `dt` seconds: move bodies, then report the contacts that began.
    void Step(float dt);

private:
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct Part {
        Collider* collider;
        Body* body;  // the attached body, if any
        int layer;   // the collider's, as it joined
        bool trigger;
        const Transform* transform;  // the collider's, and its parent: parents change only with the scene
        const Transform* parent;
    };
    struct Report {
        float time;  // within the step, for ordering
        bool trigger;
        Collider* a;
        Collider* b;
    };

    // The parts of the steps to come: those that a trigger or a moving body may touch. Made
    // again only after the scene changed (Engine::sceneChanges), so what stands still and out
    // of reach (a board's walls) costs a step nothing.
    bool PartsChanged();
    void CollectParts();
    void PoseParts(bool regrouped);
    Body* BodyOf(const Collider& c) const;
    // Part i's pose now into now_[i], kept from the collider's last one when nothing it is
    // made from changed; true when that one was made or kept in the step before.
    bool Pose(std::size_t i);
    // Part i's bounding radius, worked out when first asked for.
    float Reach(std::size_t i);
    // Parts i and j are farther apart than `gap`, by their bounding spheres alone.
    bool Apart(std::size_t i, std::size_t j, float gap);
    // The poses of the parts a body carries, after it moved.
    void Refresh();
    void MoveBodies(float dt);
    void MoveBody(Body& body, float dt);
    void FindContacts();
    // The earliest fraction of the step at which parts i and j overlap, one of them having
    // jumped in it: each straight piece of their ways is swept, never the way a jump skips.
    std::optional<float> FirstOverlapAcrossJumps(std::size_t i, std::size_t j) const;
    void Deliver(const Report& r);
    void DropContacts(const Collider& c);
    static PairKey Key(const Collider& a, const Collider& b);

    Engine& engine_;
    std::vector<Collider*> colliders_;  // in order of waking
    std::vector<Body*> bodies_;
    std::vector<PairKey> contacts_;  // sorted: pairs touching at the end of the last step
    std::uint32_t layerMask_[32];
    bool regroup_ = true;            // colliders, bodies or layers changed since the parts were made
    std::uint64_t seenChanges_ = 0;  // the engine's scene changes when they were made
    std::vector<char> dynamic_;      // per body then: whether it moved under physics
    std::uint64_t step_ = 0;         // steps taken

    // one step's working lists, kept so that a step allocates nothing once warm
    std::vector<Part> parts_;
    PoseCache frames_;
    std::vector<std::size_t> carried_;  // parts that move with the body being moved
    std::vector<char> reporter_;        // per part: a trigger or on a dynamic body
    std::vector<std::size_t> reporters_;
    std::vector<char> still_;                      // per part: its pose is the last step's, and the parts are the same
    std::vector<WorldShape> now_;                  // per part: its pose now
    std::vector<glm::vec3> before_;                // per part: its centre at the last step
    std::vector<float> reach_;                     // per part: its bounding radius now, or -1 until asked
    std::vector<const SceneObject*> bodyObjects_;  // sorted: the objects holding awake bodies
    std::vector<Body*> moving_;
    std::vector<PairKey> touched_, ongoing_;
    std::vector<Report> reports_;
    std::vector<Ref<Collider>> refs_;
};

}  // namespace engine
