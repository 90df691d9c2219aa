/*
 * Turns DOM keyboard, mouse, touch and wheel events into entries on the engine's input queue.
 * Mouse and touches share one pointer: a press claims `source_`, moves and releases count only
 * from that owner, and its release frees the claim. Keys are mapped first and then checked against
 * `down_`, so a release is queued only after its press. ReleaseAll ends whatever is still held and
 * leaves both records empty for the next event.
 */
#include "engine/host/web/events/web_input_mapper.h"

#include <array>

namespace engine {

// Letters and digits are offsets, so KeyCode must number A to Z and Alpha0 to Alpha9
// consecutively: "KeyD" gives A + 3 and "Digit7" gives Alpha0 + 7. Other codes must match the
// table exactly or yield nothing.
std::optional<KeyCode> MapDomKey(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code[3] - 'A'));
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (code[5] - '0'));
    struct Named {
        std::string_view code;
        KeyCode key;
    };
    static constexpr std::array<Named, 16> kNamed{{
        {"Enter", KeyCode::Return},
        {"NumpadEnter", KeyCode::Return},
        {"Escape", KeyCode::Escape},
        {"Space", KeyCode::Space},
        {"Backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},
        {"ArrowUp", KeyCode::UpArrow},
        {"ArrowDown", KeyCode::DownArrow},
        {"ArrowLeft", KeyCode::LeftArrow},
        {"ArrowRight", KeyCode::RightArrow},
        {"ShiftLeft", KeyCode::LeftShift},
        {"ShiftRight", KeyCode::RightShift},
        {"ControlLeft", KeyCode::LeftControl},
        {"ControlRight", KeyCode::RightControl},
        {"MetaLeft", KeyCode::LeftCommand},
        {"MetaRight", KeyCode::RightCommand},
    }};
    for (const auto& n : kNamed)
        if (n.code == code) return n.key;
    return std::nullopt;
}

void WebInputMapper::Pointer(PointerPhase phase, glm::vec2 cssAt) {
    // With the canvas at (100, 20) and a scale of 2, a page position of (150, 70) becomes (100,
    // 100). It is kept because ReleaseAll has no event to take a position from.
    last_ = (cssAt - origin_) * scale_;
    input_.QueuePointer({phase, last_});
}

void WebInputMapper::TouchStart(int id, glm::vec2 at) {
    // `source_` alone says whether the pointer is held; `finger_` keeps its old value after a
    // release, so it means something only while the source is Touch.
    if (source_ != Source::None) return;
    source_ = Source::Touch;
    finger_ = id;
    Pointer(PointerPhase::Press, at);
}

void WebInputMapper::TouchMove(int id, glm::vec2 at) {
    if (source_ == Source::Touch && id == finger_) Pointer(PointerPhase::Move, at);
}

void WebInputMapper::TouchEnd(int id, glm::vec2 at) {
    if (source_ != Source::Touch || id != finger_) return;
    source_ = Source::None;
    Pointer(PointerPhase::Release, at);
}

void WebInputMapper::MouseDown(int button, glm::vec2 at) {
    if (button != 0 || source_ != Source::None) return;
    source_ = Source::Mouse;
    Pointer(PointerPhase::Press, at);
}

void WebInputMapper::MouseMove(glm::vec2 at) {
    if (source_ == Source::Mouse) Pointer(PointerPhase::Move, at);
}

void WebInputMapper::MouseUp(int button, glm::vec2 at) {
    if (button != 0 || source_ != Source::Mouse) return;
    source_ = Source::None;
    Pointer(PointerPhase::Release, at);
}

void WebInputMapper::Wheel(double deltaY, int deltaMode) {
    // one notch is about 100 pixels or 3 lines in today's browsers; a page, a few notches
    const double perNotch = deltaMode == 0 ? 100.0 : deltaMode == 1 ? 3.0 : 1.0 / 3.0;
    // The sign flips, as DOM counts scrolling down as positive: 50 pixels queue -0.5, and one page
    // queues -3.
    if (deltaY != 0.0) input_.QueueWheel(static_cast<float>(-deltaY / perNotch));
}

bool WebInputMapper::Key(std::string_view code, bool down, bool repeat) {
    auto key = MapDomKey(code);
    if (!key) return false;
    // A repeat is still claimed as the game's key, but nothing is queued.
    if (down && repeat) return true;
    // only keys that went down come up: a key held as the page opened never reaches the game
    if (down ? down_.insert(*key).second : down_.erase(*key) != 0) input_.QueueKey(*key, down);
    return true;
}

void WebInputMapper::ReleaseAll() {
    // If the finger or button comes up later, its event finds no source and is dropped, so no
    // second release follows.
    if (source_ != Source::None) input_.QueuePointer({PointerPhase::Release, last_});
    source_ = Source::None;
    for (KeyCode k : down_) input_.QueueKey(k, false);
    down_.clear();
}

}  // namespace engine
