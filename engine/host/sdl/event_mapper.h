#pragma once
// SDL events turned into what the engine's input takes, kept apart from the
// window so that the mapping can be exercised with made-up events.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/host/sdl/portrait_column.h"
#include "engine/input/input.h"

namespace engine {

struct HostEvent {
    enum class Kind {
        Key,               // key, down
        Pointer,           // pointer
        Axis,              // axis, value
        Wheel,             // value: notches, positive away from the user
        ToggleFullScreen,  // F11, Alt+Return
        Quit,
        FocusLost,
        SizeChanged,
        ControllerAdded,    // device: the joystick's device index
        ControllerRemoved,  // device: the joystick's instance id
    };
    HostEvent(Kind k) : kind(k) {}  // so that a kind alone reads as an event
    Kind kind;
    KeyCode key = KeyCode::None;
    bool down = false;
    PointerEvent pointer{PointerPhase::Press, {0.0f, 0.0f}};
    std::string axis;
    float value = 0.0f;
    int device = 0;
};

std::optional<KeyCode> MapKey(SDL_Keycode key);
// A stick axis in [-1, 1]: nothing inside the dead zone, then rising to full.
float StickValue(Sint16 raw, float deadZone);

class EventMapper {
public:
    static constexpr float kDeadZone = 0.25f;

    // Mouse positions come in window units, touches as fractions of the window;
    // pointer positions go out in drawable pixels of the window's portrait column, and a
    // press beside the column is no press at all, as on the web page.
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    std::vector<HostEvent> Map(const SDL_Event& e);

private:
    enum class Source { None, Mouse, Touch };
    struct Pad {
        float stick[2] = {0, 0};  // x right, y up
        bool up = false, down = false, left = false, right = false;
    };
    void Pointer(std::vector<HostEvent>& out, PointerPhase phase, glm::vec2 at);
    bool InColumn(glm::vec2 at) const;
    void Axes(std::vector<HostEvent>& out);
    void Key(std::vector<HostEvent>& out, KeyCode key, bool down);

    glm::vec2 windowScale_{1, 1};
    glm::vec2 drawable_{1, 1};
    PortraitColumn column_{0, 1, 1};
    Source source_ = Source::None;
    SDL_FingerID finger_ = 0;
    glm::vec2 last_{0, 0};
    std::map<SDL_JoystickID, Pad> pads_;
    float sent_[2] = {0, 0};
    std::set<KeyCode> down_;
};

}  // namespace engine
