/*
 * Turns each joystick signal into one number in the game's data: the length of its vector,
 * whatever its direction. The signal's state is not looked at and the length is not clamped to a
 * range.
 */
#include "game/level/swipe_progress.h"

#include <glm/glm.hpp>

#include "game/flow/game.h"
#include "toolkit/core/handler.h"
#include "toolkit/core/name.h"

namespace Tagalong {

using KestrelTools::Controls::JoystickSignal;
using KestrelTools::Core::Handler;

// set for every joystick value: hashed once, when compiled
constexpr KestrelTools::Core::Name kLevelProgress{"level_progress"};

void SwipeProgress::OnStart() {
    Game::Event().Bind<JoystickSignal>("joystick_updated",
                                       Handler<JoystickSignal>::Of<&SwipeProgress::UpdateProgress>(this));
}

void SwipeProgress::UpdateProgress(const JoystickSignal& obj) {
    Game::Data().Set<float>(kLevelProgress, glm::length(obj.value));
}

}  // namespace Tagalong
