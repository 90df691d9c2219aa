#pragma once
#include <vector>

#include "engine/core/component.h"
#include "game/level/keybind.h"
#include "toolkit/core/joystick_signal.h"
#include "toolkit/core/typed_names.h"

namespace Tagalong {

// Plays the game from keys: released keys of the table send their signals, and the
// "Horizontal" and "Vertical" axes become the same gestures a finger makes.
class KeyboardHandler : public engine::Component, public KestrelTools::Core::UsesNames {
    ENGINE_COMPONENT("Tagalong.KeyboardHandler")
public:
    std::vector<Keybind> binds;

    template <class F>
    static void SceneFields(F& field) {
        field("binds", &KeyboardHandler::binds);
    }

    void OnFrame() override;
    void NamesUsed(std::vector<KestrelTools::Core::NameInfo>& out) const override {
        using namespace KestrelTools::Core;
        for (const Keybind& b : binds) out.push_back(InfoOf<std::string>(NameKind::Signal, b.signal, kSends));
    }

private:
    // starts in Press, so the first gesture begins straight with a Move
    KestrelTools::Controls::JoystickSignal joystick;
};

}  // namespace Tagalong
