#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {

// The engine's one generator. Its own arithmetic (no std distributions) so
// that a seed gives the same numbers on every compiler and platform.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    // Where the stream stands: Seed with it, and the same numbers follow again.
    std::uint64_t state() const { return state_; }

    // Uniform in [0, 1], both ends possible.
    float Value();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform point on the unit sphere.
    glm::vec3 OnUnitSphere();

    std::uint32_t NextU32();

private:
    std::uint64_t state_ = 0;
};

}  // namespace engine
