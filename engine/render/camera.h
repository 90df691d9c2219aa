#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

// A view of the scene. It looks along its object's forward axis (+z).
class Camera final : public Component {
    ENGINE_COMPONENT("Engine.Camera")
public:
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height, in world units
    float fieldOfView = 60.0f;      // vertical, degrees, when not orthographic
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};

    // Every host draws an orthographic camera's view tilted this far from its own
    // straight-down look, towards world +z: the board shows its walls' faces.
    static constexpr float kViewTiltDegrees = 30.0f;

    template <class F>
    static void SceneFields(F& field) {
        field("orthographic", &Camera::orthographic);
        field("orthographicSize", &Camera::orthographicSize);
        field("fieldOfView", &Camera::fieldOfView);
        field("nearClip", &Camera::nearClip);
        field("farClip", &Camera::farClip);
        field("backgroundColor", &Camera::backgroundColor);
    }

    // View width over height, from the engine's screen.
    float aspect() const;

    // Half the drawn view's height in world units: the orthographic size, or 5 when unset.
    float ViewHalfHeight() const { return orthographicSize > 0.0f ? orthographicSize : 5.0f; }
    // The ground point (y = 0) at the centre of the view: where the camera looks, or
    // straight under it when it looks level.
    glm::vec3 ViewTarget() const;
    // Where an orthographic camera draws a world point, in screen pixels (origin bottom-left).
    glm::vec2 WorldToScreen(glm::vec3 world) const;
    // The point at height `y` that is drawn at a screen point (pixels, origin bottom-left).
    glm::vec3 ScreenToWorldAtHeight(glm::vec2 screen, float y) const;

    // The engine's main camera: the first enabled camera on an active object tagged
    // "MainCamera", depth first from the scene roots; null when there is none.
    static Camera* main(Engine& engine);
};

}  // namespace engine
