/*
 * Keeps one joystick vector across a gesture and signals it at every step. A press resets it to
 * zero, then each drag and the release add their own movement, so a gesture starts from zero only
 * if its press arrives first.
 */
#include "toolkit/ui/z_joystick.h"

#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "toolkit/ui/game_links.h"

namespace KestrelTools::Controls {

void ZJoystick::OnPointerPress(const engine::PointerEventData&) {
    joyValue.state = JoystickState::Press;
    joyValue.value = {0.0f, 0.0f};
    GameLinks::Of(engine()).Signal(joyValue);
}

void ZJoystick::OnPointerDrag(const engine::PointerEventData& e) { Accumulate(JoystickState::Move, e.delta); }

void ZJoystick::OnPointerRelease(const engine::PointerEventData& e) { Accumulate(JoystickState::Release, e.delta); }

void ZJoystick::Accumulate(JoystickState state, glm::vec2 delta) {
    joyValue.state = state;
    // At sensitivity 1 and 160 dots per inch, a delta of 80 adds 0.5.
    joyValue.value += delta * sensitivity / Dpi();
    // net movement, not path length: once held at length 1, moving back shrinks it
    if (glm::length(joyValue.value) > 1.0f) joyValue.value = glm::normalize(joyValue.value);
    GameLinks::Of(engine()).Signal(joyValue);
}

float ZJoystick::Dpi() {
    const float dpi = engine().screen.dpi;
    if (dpi > 0.0f) return dpi;
    // Dpi runs on every drag and release, so the flag limits the warning to one per component.
    if (!warnedDpi_) {
        warnedDpi_ = true;
        engine().console.Warning(ToString() + ": the screen reports no density; taking 160 dots per inch", &object());
    }
    return kFallbackDpi;
}

}  // namespace KestrelTools::Controls
