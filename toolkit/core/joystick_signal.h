#pragma once
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

namespace KestrelTools::Controls {

// Phase of a swipe gesture.
enum class JoystickState : std::int32_t { Press = 0, Move = 1, Release = 2 };

const char* ToString(JoystickState state);

// One step of a swipe gesture: movement since the press, x to the right, y upwards.
struct JoystickSignal {
    glm::vec2 value{0.0f, 0.0f};
    JoystickState state = JoystickState::Press;

    // "Joystick Move (0.5, -1.0)"
    std::string ToString() const;
    void AppendTo(std::string& out) const;

    friend bool operator==(const JoystickSignal&, const JoystickSignal&) = default;
};

}  // namespace KestrelTools::Controls
