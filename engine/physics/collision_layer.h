#pragma once
#include <string>

#include "engine/core/field_io.h"

namespace engine {

// One of the 32 collision layers; reads and writes as a plain int.
struct CollisionLayer {
    static constexpr int kCount = 32;
    int value = 0;
    CollisionLayer(int v = 0) : value(v) {}
    operator int() const { return value; }
};

template <>
struct FieldIO<CollisionLayer> {
    static void Read(const Json& j, CollisionLayer& v, LoadContext& ctx, const std::string& place) {
        if (!j.is_number_integer() || j.get<long long>() < 0 || j.get<long long>() >= CollisionLayer::kCount)
            ctx.Fail(place, "expected a layer number from 0 to 31");
        v = CollisionLayer(j.get<int>());
    }
    static Json Write(CollisionLayer v) { return v.value; }
};

}  // namespace engine
