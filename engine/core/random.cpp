#include "engine/core/random.h"

#include <cmath>

namespace engine {

void Random::Seed(std::uint64_t seed) { state_ = seed; }

std::uint32_t Random::NextU32() {
    // splitmix64: small, fast, and well distributed for game use
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps, so both 0 and 1 are reachable exactly
    constexpr std::uint32_t kMax = (1u << 24) - 1u;
    return static_cast<float>(NextU32() >> 8) / static_cast<float>(kMax);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // rejection keeps every value equally likely
    std::uint64_t limit = (0x100000000ull / span) * span;
    std::uint64_t r;
    do r = NextU32();
    while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

glm::vec3 Random::OnUnitSphere() {
    float z = Value() * 2.0f - 1.0f;
    float phi = Value() * 6.2831853f;
    float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

}  // namespace engine
