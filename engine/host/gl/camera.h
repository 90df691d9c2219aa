#pragma once
// The game's view: orthographic, looking down at the board with a gentle tilt,
// world +z towards the top of the screen and +x to the right.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
}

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
// The view's up direction in world terms: camera-facing quads stand along it.
glm::vec3 ViewUp(const TiltedCamera& camera);

// The scene camera's view: its orthographic size as the half height, centred on
// the ground point (y = 0) it looks at, or straight under it when it looks level.
TiltedCamera FromSceneCamera(const Camera& camera, float tiltDegrees);

}  // namespace engine::gl
