#pragma once
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace Tagalong {

// The component T of the object at `path` under `root` (a tile's "Stars/Star1"), or none.
template <class T>
engine::Ref<T> Part(engine::SceneObject& root, const char* path) {
    engine::Transform* t = root.transform().Find(path);
    return t ? engine::Ref<T>(t->object().GetComponent<T>()) : nullptr;
}

}  // namespace Tagalong
