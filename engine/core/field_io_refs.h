#pragma once
// Object-reference fields need the full scene-object type; kept apart from
// field_io.h so that header stays light.
#include "engine/core/field_io.h"
#include "engine/core/scene_object.h"

namespace engine {

template <class T>
void FieldIO<Ref<T>>::Read(const Json& j, Ref<T>& v, LoadContext& ctx, const std::string& place) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) ctx.Fail(place, "expected an object path or null");
    std::string path = j.get<std::string>();
    Ref<T>* target = &v;
    // the referenced object may come later in the file
    ctx.fixups.push_back([target, path, place, &ctx] {
        SceneObject& o = ctx.ResolvePath(path, place);
        if constexpr (std::is_same_v<T, SceneObject>) {
            *target = Ref<T>(&o);
        } else {
            T* c = o.GetComponent<T>();
            if (!c) ctx.Fail(place, "object \"" + path + "\" has no component of the expected type");
            *target = Ref<T>(c);
        }
    });
}

template <class T>
Json FieldIO<Ref<T>>::Write(const Ref<T>& v) {
    if (!v) return nullptr;
    const SceneObject* o = nullptr;
    if constexpr (std::is_same_v<T, SceneObject>)
        o = v.get();
    else
        o = &v->object();
    return ObjectPath(*o);
}

}  // namespace engine
