#include "toolkit/core/joystick_signal.h"

#include <charconv>

namespace KestrelTools::Controls {

namespace {
// One decimal, always a point: independent of the process locale.
std::string OneDecimal(float v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 1);
    return std::string(buf, res.ptr);
}
}  // namespace

const char* ToString(JoystickState state) {
    switch (state) {
        case JoystickState::Press: return "Press";
        case JoystickState::Move: return "Move";
        case JoystickState::Release: return "Release";
    }
    return "";
}

std::string JoystickSignal::ToString() const {
    return std::string("Joystick ") + Controls::ToString(state) + " (" + OneDecimal(value.x) + ", " +
           OneDecimal(value.y) + ")";
}

}  // namespace KestrelTools::Controls
