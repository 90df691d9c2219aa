#include "toolkit/core/joystick_signal.h"

#include "engine/core/number_text.h"

namespace KestrelTools::Controls {

namespace {
// One decimal, always a point: independent of the process locale.
std::string OneDecimal(float v) { return engine::FixedText(v, 1); }
}  // namespace

const char* ToString(JoystickState state) {
    switch (state) {
        case JoystickState::Press:
            return "Press";
        case JoystickState::Move:
            return "Move";
        case JoystickState::Release:
            return "Release";
    }
    // Reached only by a value outside the three enumerators; it must stay non-null, since the
    // caller appends it to a std::string.
    return "";
}

std::string JoystickSignal::ToString() const {
    std::string out;
    AppendTo(out);
    return out;
}

void JoystickSignal::AppendTo(std::string& out) const {
    out += "Joystick ";
    out += Controls::ToString(state);
    out += " (";
    out += OneDecimal(value.x);
    out += ", ";
    out += OneDecimal(value.y);
    out += ')';
}

}  // namespace KestrelTools::Controls
