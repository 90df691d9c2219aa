/*
 * Maps between world points and screen pixels for a tilted orthographic view, and finds the
 * scene's main camera. Both mappings are anchored at the ground point from ViewTarget, which lands
 * in the middle of the screen. They share one scale and tilt, so on a screen with a positive
 * height ScreenToWorldAtHeight undoes WorldToScreen when given the point's own height.
 */
#include "engine/render/camera.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/engine.h"

namespace engine {

float Camera::aspect() const {
    const Screen& s = engine().screen;
    return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

glm::vec3 Camera::ViewTarget() const {
    const glm::vec3 eye = transform().position();
    const glm::vec3 forward = transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    glm::vec3 target{eye.x, 0.0f, eye.z};
    // Follows the forward ray down to y = 0: from height 10 with forward.y = -0.5 the factor is
    // 20. The -0.01 limit keeps a level look from dividing by almost zero; the target then stays
    // under the eye.
    if (forward.y < -0.01f) target = eye + forward * (-eye.y / forward.y);
    // Clears the rounding error the ray can leave in y.
    target.y = 0.0f;
    return target;
}

// The tilted view's axes: right is world +x; up climbs towards +z. A point's height
// shows as sin(tilt) of it, its depth along z as cos(tilt).
glm::vec2 Camera::WorldToScreen(glm::vec3 world) const {
    const Screen& s = engine().screen;
    const float t = glm::radians(kViewTiltDegrees);
    const float pixelsPerUnit = static_cast<float>(s.height) / (2.0f * ViewHalfHeight());
    const glm::vec3 d = world - ViewTarget();
    return {static_cast<float>(s.width) * 0.5f + d.x * pixelsPerUnit,
            static_cast<float>(s.height) * 0.5f + (d.z * std::cos(t) + d.y * std::sin(t)) * pixelsPerUnit};
}

glm::vec3 Camera::ScreenToWorldAtHeight(glm::vec2 screen, float y) const {
    const Screen& s = engine().screen;
    const float t = glm::radians(kViewTiltDegrees);
    const float unitsPerPixel = 2.0f * ViewHalfHeight() / static_cast<float>(s.height > 0 ? s.height : 1);
    const glm::vec3 target = ViewTarget();
    const float up = (screen.y - static_cast<float>(s.height) * 0.5f) * unitsPerPixel;
    // Solves WorldToScreen's up = dz * cos(t) + y * sin(t) for dz: at 30 degrees, y = 2 takes 1
    // off up before the division by about 0.866.
    return {target.x + (screen.x - static_cast<float>(s.width) * 0.5f) * unitsPerPixel, y,
            target.z + (up - y * std::sin(t)) / std::cos(t)};
}

namespace {
// Depth first without collecting: the renderer asks every frame.
Camera* FindMain(const SceneObject& o) {
    // An inactive object ends the search for its whole subtree.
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
