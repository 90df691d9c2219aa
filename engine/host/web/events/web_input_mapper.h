#pragma once
// The page's DOM events turned into the engine's input, kept apart from the
// browser so that the mapping can be exercised with made-up events.
#include <optional>
#include <set>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/input/input.h"

namespace engine {

// A DOM KeyboardEvent.code ("KeyW", "ArrowUp", "Enter"): by position, so WASD
// stays WASD on every keyboard layout.
std::optional<KeyCode> MapDomKey(std::string_view code);

class WebInputMapper {
public:
    explicit WebInputMapper(Input& input) : input_(input) {}

    // Positions come in CSS pixels from the page's top-left corner; pointer
    // positions go out in canvas pixels from the canvas's top-left corner, which
    // sits at `canvasOrigin` on the page.
    void SetPlacement(glm::vec2 canvasOrigin, float canvasPixelsPerCssPixel) {
        origin_ = canvasOrigin;
        scale_ = canvasPixelsPerCssPixel;
    }

    // The pointer belongs to whichever of mouse and touch pressed first, and of
    // the touches to the first finger down; other fingers are ignored.
    void TouchStart(int id, glm::vec2 at);
    void TouchMove(int id, glm::vec2 at);
    void TouchEnd(int id, glm::vec2 at);  // also a cancelled touch
    void MouseDown(int button, glm::vec2 at);
    void MouseMove(glm::vec2 at);
    void MouseUp(int button, glm::vec2 at);
    // A DOM WheelEvent's deltaY in its deltaMode (0 pixels, 1 lines, 2 pages); positive scrolls down.
    void Wheel(double deltaY, int deltaMode);
    // True when the key is the game's, so the page should not act on it too.
    bool Key(std::string_view code, bool down, bool repeat);
    // The page lost sight or focus: nothing held then is ever released to us, so end it here.
    void ReleaseAll();

private:
    enum class Source { None, Mouse, Touch };
    void Pointer(PointerPhase phase, glm::vec2 cssAt);

    Input& input_;
    glm::vec2 origin_{0, 0};
    float scale_ = 1.0f;
    Source source_ = Source::None;
    int finger_ = 0;
    glm::vec2 last_{0, 0};
    std::set<KeyCode> down_;
};

}  // namespace engine
