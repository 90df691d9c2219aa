#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"

namespace engine {

// Where a transform is in the world: what a collider's shape is built from.
struct WorldFrame {
    glm::mat4 matrix{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// Straight from the transform's world queries, for a single pose.
WorldFrame FrameOf(const Transform& t);
// The frame of `t` from its parent's `up` (null for a root): what the cache builds each frame from.
WorldFrame FrameBelow(const WorldFrame* up, const Transform& t);

// A transform's local placement, as a frame is made from it.
struct Placement {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};
inline Placement PlacementOf(const Transform& t) { return {t.localPosition, t.localRotation, t.localScale}; }
// Equal to the bit: what makes the very same frame or pose again.
inline bool Same(const Placement& a, const Placement& b) {
    static_assert(sizeof(Placement) == sizeof(float) * 10, "a placement has no padding to compare");
    // bits are what is meant, so -0 and 0 differ and a NaN equals itself
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    return std::memcmp(&a, &b, sizeof(Placement)) == 0;
}

// The world frames of the physics steps. Each is built from its parent's frame, in the
// same order of products as Transform's own world queries, so the values are the same
// to the bit. A frame is kept from one step to the next with what it was made from (the
// transform's placement, its parent, the version of that one's frame): each step checks
// it once and makes again only what changed. Every frame made gets a new version, so a
// frame or pose below can tell that its parent's is still the one it was made from.
class PoseCache {
public:
    WorldFrame Of(const Transform& t);
    // The version of Of(t): equal versions are equal frames.
    std::uint64_t VersionOf(const Transform& t);
    // Something may have moved: each frame is checked again when next asked for.
    void Clear();

private:
    struct Entry {
        const Transform* key = nullptr;
        std::uint64_t checked = 0;  // the check round it was last found right in; 0: an empty slot
        const Transform* parent = nullptr;
        std::uint64_t parentVersion = 0;  // 0: no parent
        std::uint64_t version = 0;
        Placement placement;
        WorldFrame frame;
    };
    // The entry of `t`, checked in this round (valid until the next call).
    Entry& Checked(const Transform& t);
    Entry* Find(const Transform& t);
    // Makes room: forgets what has not been asked for lately, and grows if that is not enough.
    void Rehash();

    std::vector<Entry> table_;  // open addressing, a power of two long
    std::vector<Entry> spare_;  // the table before the last rehash, for its storage
    std::uint64_t round_ = 1;
    std::uint64_t versions_ = 0;
    std::size_t used_ = 0;
    const Transform* lastKey_ = nullptr;  // VersionOf's last answer, in its round
    std::uint64_t lastRound_ = 0, lastVersion_ = 0;
};

}  // namespace engine
