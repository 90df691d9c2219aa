#pragma once
#include "engine/core/component.h"
#include "toolkit/core/joystick_signal.h"

namespace Tagalong {

// Publishes how far the current swipe has gone ("level_progress"), for a progress display.
class SwipeProgress : public engine::Component {
    ENGINE_COMPONENT("Tagalong.SwipeProgress")
public:
    void OnStart() override;

private:
    void UpdateProgress(const KestrelTools::Controls::JoystickSignal& obj);
};

}  // namespace Tagalong
