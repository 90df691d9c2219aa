#pragma once
#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"
#include "toolkit/core/joystick_signal.h"

namespace KestrelTools::Controls {

// Turns a press-drag-release gesture into joystick signals for the game's state
// machine: the finger's movement since the press in inches × `sensitivity`,
// accumulated step by step and held to length 1.
class ZJoystick : public engine::Component,
                  public engine::PointerDragHandler,
                  public engine::PointerPressHandler,
                  public engine::PointerReleaseHandler {
    ENGINE_COMPONENT("KestrelTools.Controls.ZJoystick")
public:
    // Used when the platform reports no density (zero or less): a phone's baseline.
    static constexpr float kFallbackDpi = 160.0f;

    float sensitivity = 1.0f;

    template <class F>
    static void SceneFields(F& field) {
        field("sensitivity", &ZJoystick::sensitivity);
    }

    void OnPointerDrag(const engine::PointerEventData& e) override;
    void OnPointerPress(const engine::PointerEventData& e) override;
    void OnPointerRelease(const engine::PointerEventData& e) override;

    const JoystickSignal& value() const { return joyValue; }

private:
    void Accumulate(JoystickState state, glm::vec2 delta);
    float Dpi();

    JoystickSignal joyValue;
    bool warnedDpi_ = false;
};

}  // namespace KestrelTools::Controls
