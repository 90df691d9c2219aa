#pragma once
// How editor fields are read from scene and template files, and written back in the
// same form (Write: what a file would say to load that value). Higher layers add their
// own value kinds by specialising FieldIO with both.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/content_error.h"
#include "engine/core/json_record.h"
#include "engine/core/object.h"

namespace engine {

class Engine;
class SceneObject;
class Component;
struct Template;

// What a file being loaded knows while its fields are read.
struct LoadContext {
    Engine& engine;
    std::string file;
    std::vector<SceneObject*> roots;            // the file's root objects, in order
    std::vector<std::function<void()>> fixups;  // object references, resolved once all objects exist

    [[noreturn]] void Fail(const std::string& place, const std::string& what) const {
        throw ContentError(file, place, what);
    }
    // An object by its path from a root of this file: "Canvas/Lobby/Title".
    SceneObject& ResolvePath(const std::string& path, const std::string& place) const;
};

template <class V, class = void>
struct FieldIO {
    static void Read(const Json& j, V& v, LoadContext& ctx, const std::string& place) {
        if constexpr (IsRecord<V>::value) {
            if (!j.is_object()) ctx.Fail(place, std::string("expected an object, found ") + j.type_name());
            for (auto it = j.begin(); it != j.end(); ++it) {
                bool known = false;
                V::Fields(v, [&](const char* name, auto&) { known = known || it.key() == name; });
                if (!known) ctx.Fail(place, "unknown field \"" + it.key() + "\"");
            }
            V::Fields(v, [&](const char* name, auto& field) {
                auto it = j.find(name);
                if (it == j.end()) return;
                using F = std::remove_reference_t<decltype(field)>;
                FieldIO<F>::Read(*it, field, ctx, place + "." + name);
            });
        } else {
            try {
                RecordCodec<V>::Read(j, v, "");
            } catch (const RecordError& e) {
                ctx.Fail(place, e.what());
            }
        }
    }
    static Json Write(const V& v) {
        if constexpr (IsRecord<V>::value) {
            Json j = Json::object();
            V::Fields(v, [&](const char* name, const auto& field) {
                using F = std::remove_const_t<std::remove_reference_t<decltype(field)>>;
                j[name] = FieldIO<F>::Write(field);
            });
            return j;
        } else {
            return RecordCodec<V>::Write(v);
        }
    }
};

namespace detail {
template <std::size_t N>
void ReadFloats(const Json& j, float* out, LoadContext& ctx, const std::string& place) {
    if (!j.is_array() || j.size() != N) ctx.Fail(place, "expected a list of " + std::to_string(N) + " numbers");
    for (std::size_t i = 0; i < N; ++i) {
        if (!j[i].is_number()) ctx.Fail(place, "expected a list of " + std::to_string(N) + " numbers");
        try {
            RecordCodec<float>::Read(j[i], out[i], "");
        } catch (const RecordError& e) {
            ctx.Fail(place, e.what());
        }
    }
}
}  // namespace detail

// An enum read from its name; anything else fails with the list of names it takes.
template <class E, size_t N>
void ReadEnum(const Json& j, E& v, LoadContext& ctx, const std::string& place,
              const std::array<std::pair<const char*, E>, N>& names) {
    std::string all;
    for (const auto& [name, value] : names) {
        if (j.is_string() && j.get<std::string>() == name) {
            v = value;
            return;
        }
        all += std::string(all.empty() ? "" : ", ") + "\"" + name + "\"";
    }
    ctx.Fail(place, "expected one of " + all);
}
template <class E, size_t N>
Json WriteEnum(E v, const std::array<std::pair<const char*, E>, N>& names) {
    for (const auto& [name, value] : names)
        if (value == v) return name;
    return nullptr;
}

template <>
struct FieldIO<glm::vec2> {
    static void Read(const Json& j, glm::vec2& v, LoadContext& ctx, const std::string& place) {
        detail::ReadFloats<2>(j, &v.x, ctx, place);
    }
    static Json Write(const glm::vec2& v) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldIO<glm::vec3> {
    static void Read(const Json& j, glm::vec3& v, LoadContext& ctx, const std::string& place) {
        detail::ReadFloats<3>(j, &v.x, ctx, place);
    }
    static Json Write(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }
};
// Colours: [r, g, b, a], or the name of a colour of the style file (style_file.h).
template <>
struct FieldIO<glm::vec4> {
    static void Read(const Json& j, glm::vec4& v, LoadContext& ctx, const std::string& place);
    static Json Write(const glm::vec4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
};
// Rotations: Euler angles in degrees, [x, y, z].
template <>
struct FieldIO<glm::quat> {
    static void Read(const Json& j, glm::quat& v, LoadContext& ctx, const std::string& place) {
        glm::vec3 e;
        detail::ReadFloats<3>(j, &e.x, ctx, place);
        v = glm::quat(glm::radians(e));
    }
    static Json Write(const glm::quat& v) {
        const glm::vec3 e = glm::degrees(glm::eulerAngles(v));
        return Json::array({e.x, e.y, e.z});
    }
};
template <class V>
struct FieldIO<std::vector<V>> {
    static void Read(const Json& j, std::vector<V>& v, LoadContext& ctx, const std::string& place) {
        if (!j.is_array()) ctx.Fail(place, std::string("expected a list, found ") + j.type_name());
        v.assign(j.size(), V{});
        for (size_t i = 0; i < j.size(); ++i) FieldIO<V>::Read(j[i], v[i], ctx, place + "[" + std::to_string(i) + "]");
    }
    static Json Write(const std::vector<V>& v) {
        Json a = Json::array();
        for (const auto& x : v) a.push_back(FieldIO<V>::Write(x));
        return a;
    }
};

// An asset named by resource name, or null, loaded through `load` (which reports its own faults).
template <class Ptr>
void ReadAssetField(const Json& j, Ptr& v, LoadContext& ctx, const std::string& place, const char* kind,
                    Ptr (*load)(Engine&, const std::string&)) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) ctx.Fail(place, std::string("expected a ") + kind + " name or null");
    v = load(ctx.engine, j.get<std::string>());
    if (!v) ctx.Fail(place, std::string(kind) + " \"" + j.get<std::string>() + "\" cannot be loaded");
}
// An asset as the name it was loaded under (a stem for the kinds that keep only that), or null.
template <class Ptr>
Json WriteAssetField(const Ptr& v) {
    return v ? Json(v->name) : Json(nullptr);
}

// Object references: a path inside the same file, or null. Component references
// name the object; the component of that type on it is taken. Written as the path
// from the object's root.
template <class T>
struct FieldIO<Ref<T>> {
    static void Read(const Json& j, Ref<T>& v, LoadContext& ctx, const std::string& place);
    static Json Write(const Ref<T>& v);
};

// Template references: a resource name.
template <>
struct FieldIO<std::shared_ptr<const Template>> {
    static void Read(const Json& j, std::shared_ptr<const Template>& v, LoadContext& ctx, const std::string& place);
    static Json Write(const std::shared_ptr<const Template>& v);
};

}  // namespace engine

#include "engine/core/field_io_refs.h"
