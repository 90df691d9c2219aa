/*
 * Writes the length of the joystick's vector to the level progress key at each joystick update,
 * once the component has started.
 */
#include "game/level/swipe_progress.h"

#include <glm/glm.hpp>

#include "game/flow/game.h"
#include "game/flow/game_names.h"
#include "toolkit/core/handler.h"

namespace Tagalong {

using KestrelTools::Controls::JoystickSignal;
using KestrelTools::Core::Handler;

void SwipeProgress::OnStart() {
    Game::Event().Bind(Events::kJoystickUpdated, Handler<JoystickSignal>::Of<&SwipeProgress::UpdateProgress>(this));
}

void SwipeProgress::UpdateProgress(const JoystickSignal& obj) {
    Game::Data().Set(Keys::kLevelProgress, glm::length(obj.value));
}

}  // namespace Tagalong
