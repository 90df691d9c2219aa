/*
 * Builds up an alert and sends it over an event bus. Each setter changes its own object and
 * returns a copy, so in p.SetTime(2).SetSize(30) p itself gets the time but not the size; only the
 * chain's result has both.
 */
#include "toolkit/core/alert_params.h"

#include "toolkit/core/event_manager.h"
#include "toolkit/core/toolkit_names.h"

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

// At and AtTop write the same two fields, so the later call wins.
AlertParams AlertParams::At(glm::vec2 value) {
    position = value;
    fromTop = false;
    return *this;
}

AlertParams AlertParams::AtTop(glm::vec2 value) {
    position = value;
    fromTop = true;
    return *this;
}

AlertParams AlertParams::Sized(glm::vec2 value) {
    size = value;
    return *this;
}

AlertParams AlertParams::SetSize(int value) {
    fontSize = value;
    return *this;
}

void AlertParams::Show(Core::EventManager& bus) const { bus.Invoke(Events::kShowAlert, *this); }

}  // namespace KestrelTools::Utils
