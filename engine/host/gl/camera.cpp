/*
 * Turns one set of tilted-camera settings into an orthographic view and projection. Both matrices
 * read `distance`: one backs the eye off by it, the other derives its far plane from it.
 */
#include "engine/host/gl/camera.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "engine/render/camera.h"

namespace engine::gl {

glm::mat4 ViewMatrix(const TiltedCamera& c) {
    const float t = glm::radians(c.tiltDegrees);
    const glm::vec3 forward{0.0f, -std::cos(t), std::sin(t)};  // down and ahead
    const glm::vec3 up{0.0f, std::sin(t), std::cos(t)};
    const glm::vec3 right{1.0f, 0.0f, 0.0f};
    const glm::vec3 eye = c.target - forward * c.distance;
    glm::mat4 m(1.0f);
    // rows: right, up, and backwards (GL looks down -z)
    for (int i = 0; i < 3; ++i) {
        m[i][0] = right[i];
        m[i][1] = up[i];
        m[i][2] = -forward[i];
    }
    m[3][0] = -glm::dot(right, eye);
    m[3][1] = -glm::dot(up, eye);
    // The third row is -forward, so its translation has the opposite sign to the two above; the
    // target lands at view z = -distance.
    m[3][2] = glm::dot(forward, eye);
    return m;
}

glm::mat4 ProjectionMatrix(const TiltedCamera& c, float aspect) {
    const float hw = c.halfHeight * aspect;
    // A half height of 5 at aspect 0.5625 gives a half width of 2.8125.
    return glm::ortho(-hw, hw, -c.halfHeight, c.halfHeight, 0.1f, c.distance * 2.0f + 100.0f);
}

glm::vec3 ViewUp(const TiltedCamera& c) {
    const float t = glm::radians(c.tiltDegrees);
    return {0.0f, std::sin(t), std::cos(t)};
}

TiltedCamera FromSceneCamera(const Camera& camera, float tiltDegrees) {
    TiltedCamera view;
    view.target = camera.ViewTarget();
    view.halfHeight = camera.ViewHalfHeight();
    view.tiltDegrees = tiltDegrees;
    return view;
}

}  // namespace engine::gl
