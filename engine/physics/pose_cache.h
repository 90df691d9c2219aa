#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Transform;

// Where a transform is in the world: what a collider's shape is built from.
struct WorldFrame {
    glm::mat4 matrix{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// Straight from the transform's world queries, for a single pose.
WorldFrame FrameOf(const Transform& t);

// The world frames of one physics step. Each is built from its parent's frame once,
// in the same order of products as Transform's own world queries, so the values are
// the same to the bit; a collider no longer walks its parent chain for each of them.
class PoseCache {
public:
    WorldFrame Of(const Transform& t);
    // The same, kept only for the transforms above `t`: for one that no other asks about.
    WorldFrame OfLeaf(const Transform& t);
    // Forgets every frame at once (something moved).
    void Clear();

private:
    struct Entry {
        const Transform* key = nullptr;
        std::uint32_t generation = 0;  // the entry is empty unless this is the cache's
        WorldFrame frame;
    };
    Entry* Find(const Transform& t);
    void Grow();

    std::vector<Entry> table_;  // open addressing, a power of two long
    std::uint32_t generation_ = 1;
    std::size_t used_ = 0;
};

}  // namespace engine
