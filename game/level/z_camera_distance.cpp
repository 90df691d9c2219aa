/*
 * Sets the main camera's orthographic size from the view width published as data.
 */
#include "game/level/z_camera_distance.h"

#include "game/flow/game.h"
#include "game/flow/game_names.h"
#include "toolkit/core/handler.h"

namespace Tagalong {

using KestrelTools::Core::Handler;

void ZCameraDistance::OnWake() {
    cam = engine::Camera::main(engine());
    Game::Data().Bind(Keys::kCameraDistance, Handler<float>::Of<&ZCameraDistance::SetDistance>(this));
}

void ZCameraDistance::SetDistance(const float& d) {
    if (!cam) return;
    const float a = cam->aspect();
    // The size is half the view's height, and width is height times aspect: a width of 9 at aspect
    // 0.5 gives size 9, a height of 18.
    cam->orthographicSize = d / (a + a);
}

}  // namespace Tagalong
