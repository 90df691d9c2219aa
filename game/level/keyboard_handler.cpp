/*
 * Each frame turns key releases into named signals and the two axes into joystick signals, with
 * the joystick's state carried between frames to tell a gesture's start, hold and end.
 */
#include "game/level/keyboard_handler.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "game/flow/game.h"

namespace Tagalong {

using KestrelTools::Controls::JoystickSignal;
using KestrelTools::Controls::JoystickState;

void KeyboardHandler::OnFrame() {
    const engine::Input& input = engine().input;
    for (const Keybind& bind : binds)
        if (input.GetKeyUp(bind.code)) Game::Fsm().Signal<std::string>(bind.signal);

    const glm::vec2 a(input.GetAxis("Horizontal"), input.GetAxis("Vertical"));
    if (glm::length(a) > 0.1f) {
        joystick.value = a * 10.0f;
        if (joystick.state == JoystickState::Press) {
            joystick.state = JoystickState::Move;
        } else if (joystick.state == JoystickState::Release) {
            // A gesture after a release opens with a zero Press; the next frame still held sends
            // the Move with the real value.
            joystick.value = {0.0f, 0.0f};
            joystick.state = JoystickState::Press;
        }
        Game::Fsm().Signal<JoystickSignal>(joystick);
    } else if (joystick.state == JoystickState::Move) {
        joystick.state = JoystickState::Release;
        joystick.value = {0.0f, 0.0f};
        Game::Fsm().Signal<JoystickSignal>(joystick);
    }
}

}  // namespace Tagalong
