#pragma once
#include <optional>

#include <glm/glm.hpp>

namespace engine {

enum class ShapeKind { Sphere, Box, Capsule };

// A collider's shape in world terms. Spheres and capsules are a core (a point or
// a segment) grown by a radius; boxes are oriented boxes.
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    glm::vec3 center{0.0f};
    glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box: its local axes in the world
    glm::vec3 half{0.0f};                                   // box: half extents along `axes`
    float radius = 0.0f;                                    // sphere, capsule
    glm::vec3 segmentHalf{0.0f};                            // capsule: centre to one end of its core

    WorldShape Moved(const glm::vec3& by) const;
    float BoundingRadius() const;
    float LowestY() const;
    // The thinnest dimension: how far the shape may move in one sub-step without passing through things.
    float SmallestExtent() const;
};

struct ShapeContact {
    float separation;  // negative when the shapes overlap
    glm::vec3 normal;  // unit, from b towards a: moving a by -separation along it parts them
};

ShapeContact Contact(const WorldShape& a, const WorldShape& b);

// The earliest s in [0, 1] at which `a`, moving from a.Moved(-delta) (s = 0) to
// `a` (s = 1), overlaps `b`; none when it never does. Separation is convex along
// a straight motion, so a minimum search and a bisection find it without tunnelling.
std::optional<float> FirstOverlap(const WorldShape& a, const glm::vec3& delta, const WorldShape& b);

}  // namespace engine
