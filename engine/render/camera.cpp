#include "engine/render/camera.h"

#include "engine/core/engine.h"

namespace engine {

float Camera::aspect() const {
    const Screen& s = engine().screen;
    return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

namespace {
// Depth first without collecting: the renderer asks every frame.
Camera* FindMain(const SceneObject& o) {
    if (!o.activeInHierarchy()) return nullptr;
    if (!o.destroyed() && o.tag() == "MainCamera")
        for (const auto& c : o.components())
            if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->enabled()) return cam;
    for (Transform* child : o.transform().children())
        if (Camera* c = FindMain(child->object())) return c;
    return nullptr;
}
}  // namespace

Camera* Camera::main(Engine& engine) {
    for (SceneObject* root : engine.roots())
        if (Camera* c = FindMain(*root)) return c;
    return nullptr;
}

}  // namespace engine
