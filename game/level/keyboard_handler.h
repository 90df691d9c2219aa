#pragma once
#include <vector>

#include "engine/core/component.h"
#include "game/level/keybind.h"
#include "toolkit/core/joystick_signal.h"

namespace Tagalong {

// Plays the game from keys: released keys of the table send their signals, and the
// "Horizontal" and "Vertical" axes become the same gestures a finger makes.
class KeyboardHandler : public engine::Component {
    ENGINE_COMPONENT("Tagalong.KeyboardHandler")
public:
    std::vector<Keybind> binds;

    template <class F>
    static void SceneFields(F& field) {
        field("binds", &KeyboardHandler::binds);
    }

    void OnFrame() override;

private:
    // starts in Press, so the first gesture begins straight with a Move
    KestrelTools::Controls::JoystickSignal joystick;
};

}  // namespace Tagalong
