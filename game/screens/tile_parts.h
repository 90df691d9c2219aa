#pragma once
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace Tagalong {

// The component T on the object at `path` under a tile made from a template; none when the
// template has no such part.
template <class T>
engine::Ref<T> Part(engine::SceneObject& tile, const char* path) {
    engine::Transform* t = tile.transform().Find(path);
    return t ? engine::Ref<T>(t->object().GetComponent<T>()) : nullptr;
}

}  // namespace Tagalong
