#pragma once
// The game's view: orthographic, looking down at the board with a gentle tilt,
// world +z towards the top of the screen and +x to the right.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine::gl {

struct TiltedCamera {
    glm::vec3 target{0.0f};     // the world point at the screen's centre
    float halfHeight = 5.0f;    // world units from the centre to the top edge
    float tiltDegrees = 25.0f;  // away from looking straight down
    float distance = 30.0f;     // from the target back along the view
};

// World to view. The world is left-handed (+z away from the viewer) and GL's
// view space right-handed, so this matrix mirrors: front faces wind clockwise on screen.
glm::mat4 ViewMatrix(const TiltedCamera& camera);
glm::mat4 ProjectionMatrix(const TiltedCamera& camera, float aspect);

}  // namespace engine::gl
