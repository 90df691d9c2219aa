#include "engine/render/camera.h"

#include "engine/core/engine.h"

namespace engine {

float Camera::aspect() const {
    const Screen& s = engine().screen;
    return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

Camera* Camera::main() {
    Engine& eng = Engine::Get();
    for (SceneObject* root : eng.roots())
        for (Camera* c : root->GetComponentsInChildren<Camera>())
            if (c->enabled() && !c->object().destroyed() && c->object().tag() == "MainCamera") return c;
    return nullptr;
}

}  // namespace engine
