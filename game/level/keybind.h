#pragma once
#include <string>

#include "engine/core/field_io.h"
#include "engine/input/input.h"

namespace Tagalong {

// One row of the key table: the key watched and the signal its release sends.
struct Keybind {
    engine::KeyCode code = engine::KeyCode::None;
    std::string signal;

    template <class S, class V>
    static void Fields(S& s, V&& field) {
        field("code", s.code);
        field("signal", s.signal);
    }
};

}  // namespace Tagalong

namespace engine {

// Keys in files by name: "Escape", "R", "UpArrow".
template <>
struct FieldIO<KeyCode> {
    static void Read(const Json& j, KeyCode& v, LoadContext& ctx, const std::string& place) {
        if (!j.is_string()) ctx.Fail(place, "expected a key name such as \"Escape\"");
        auto key = KeyFromName(j.get<std::string>());
        if (!key) ctx.Fail(place, "unknown key \"" + j.get<std::string>() + "\"");
        v = *key;
    }
    static Json Write(KeyCode v) { return KeyName(v); }
};

}  // namespace engine
