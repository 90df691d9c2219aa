/*
 * Builds an alert step by step and raises it as an event on the engine's bus. Each setter changes
 * the object it is called on and returns a copy, so a chain's full result is its last return
 * value.
 */
#include "toolkit/ui/alert_params.h"

#include "toolkit/ui/game_links.h"

namespace KestrelTools::Utils {

AlertParams AlertParams::Build(std::string text) {
    AlertParams p;
    p.text = std::move(text);
    return p;
}

AlertParams AlertParams::SetColor(const glm::vec4& value) {
    color = value;
    return *this;
}

AlertParams AlertParams::SetTime(float value) {
    time = value;
    return *this;
}

AlertParams AlertParams::OnHide(std::function<void()> action) {
    onHide = std::move(action);
    return *this;
}

AlertParams AlertParams::At(glm::vec2 value) {
    position = value;
    return *this;
}

void AlertParams::Show(engine::Engine& engine) const {
    GameLinks::Of(engine).Event().Invoke<AlertParams>("show_alert", *this);
}

}  // namespace KestrelTools::Utils
