#include "game/level/swipe_progress.h"

#include <glm/glm.hpp>

#include "game/flow/game.h"
#include "toolkit/core/handler.h"

namespace Tagalong {

using KestrelTools::Controls::JoystickSignal;
using KestrelTools::Core::Handler;

void SwipeProgress::OnStart() {
    Game::Event().Bind<JoystickSignal>("joystick_updated",
                                       Handler<JoystickSignal>::Of<&SwipeProgress::UpdateProgress>(this));
}

void SwipeProgress::UpdateProgress(const JoystickSignal& obj) {
    Game::Data().Set<float>("level_progress", glm::length(obj.value));
}

}  // namespace Tagalong
