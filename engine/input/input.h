#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
    F11 = 292,
    RightShift = 303,
    LeftShift,
    RightControl,
    LeftControl,
    RightCommand = 309,  // the Mac's command keys
    LeftCommand,
};

// "Escape", "R", "UpArrow", "Alpha1" ... and back; none for an unknown name.
std::optional<KeyCode> KeyFromName(std::string_view name);
std::string KeyName(KeyCode key);

enum class PointerPhase { Press, Move, Release };

struct PointerEvent {
    PointerPhase phase;
    glm::vec2 position;  // pixels, origin at the screen's top-left corner
};

// Input as the game reads it in one frame. Hosts queue raw events; the frame's
// input phase turns them into this frame's states.
class Input {
public:
    // Raw events from the host, applied at the next input phase.
    void QueueKey(KeyCode key, bool down) { queuedKeys_.push_back({key, down}); }
    void QueuePointer(PointerEvent e) { queuedPointer_.push_back(e); }
    // Mouse-wheel notches, positive when the wheel turns away from the user.
    void QueueWheel(float notches) { queuedWheel_ += notches; }
    // The named axis holds `value` (from a script, a stick) on top of its keys.
    void SetAxisSource(const std::string& axis, float value) { axisSources_[axis] = value; }

    void BeginFrame();

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    // "Horizontal" (arrows, A/D) and "Vertical" (arrows, W/S) plus any source, in [-1, 1].
    // A key counts for at least kAxisFrames frames from its press, even one released in the
    // frame it went down: whoever reads the axis once a frame sees every press start and go on.
    float GetAxis(const std::string& axis) const;

    const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
    bool pointerHeld() const { return pointerHeld_; }
    // Wheel notches turned this frame.
    float wheel() const { return wheel_; }
    glm::vec2 pointerPosition() const { return pointerPosition_; }

    static constexpr int kAxisFrames = 2;

private:
    bool CountsOnAxis(KeyCode key) const;

    struct KeyEvent {
        KeyCode key;
        bool down;
    };
    std::vector<KeyEvent> queuedKeys_;
    std::vector<PointerEvent> queuedPointer_;
    std::vector<PointerEvent> pointerEvents_;
    std::map<KeyCode, bool> held_;
    std::vector<KeyCode> downThisFrame_, upThisFrame_;
    std::map<KeyCode, int> axisFramesLeft_;  // of a recent press, this frame included
    std::map<std::string, float> axisSources_;
    bool pointerHeld_ = false;
    float queuedWheel_ = 0.0f, wheel_ = 0.0f;
    glm::vec2 pointerPosition_{0.0f};
};

}  // namespace engine
