/*
 * Turns the raw key, pointer and wheel events queued by a host into states that hold still for one
 * frame, and translates between key codes and their names. Events wait in queues until BeginFrame
 * applies them in order and empties the queues. The getters then answer from that result until the
 * next call, so BeginFrame has to run once a frame before the game reads input.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {

namespace {
struct NamedKey {
    const char* name;
    KeyCode code;
};
// KeyName takes the first entry for a code, so "Return" must stay ahead of "Enter", which is only
// a second name to read. The array size must match the entries: a spare slot would have a null
// name, which KeyFromName cannot compare.
constexpr std::array<NamedKey, 18> kNamed{{
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"Return", KeyCode::Return},
    {"Escape", KeyCode::Escape},
    {"Space", KeyCode::Space},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"LeftArrow", KeyCode::LeftArrow},
    {"F11", KeyCode::F11},
    {"LeftShift", KeyCode::LeftShift},
    {"RightShift", KeyCode::RightShift},
    {"LeftControl", KeyCode::LeftControl},
    {"RightControl", KeyCode::RightControl},
    {"LeftCommand", KeyCode::LeftCommand},
    {"RightCommand", KeyCode::RightCommand},
    {"None", KeyCode::None},
    {"Enter", KeyCode::Return},
}};
}  // namespace

// Case matters: "R" gives 97 + 17 = 114 and "Alpha7" gives 48 + 7 = 55, but "r" gives nothing.
std::optional<KeyCode> KeyFromName(std::string_view name) {
    for (const auto& k : kNamed)
        if (name == k.name) return k.code;
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'A'));
    if (name.size() == 6 && name.substr(0, 5) == "Alpha" && name[5] >= '0' && name[5] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[5] - '0'));
    return std::nullopt;
}

std::string KeyName(KeyCode key) {
    int v = static_cast<int>(key);
    if (key >= KeyCode::A && key <= KeyCode::Z)
        return std::string(1, static_cast<char>('A' + (v - static_cast<int>(KeyCode::A))));
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
        return "Alpha" + std::string(1, static_cast<char>('0' + (v - static_cast<int>(KeyCode::Alpha0))));
    for (const auto& k : kNamed)
        if (k.code == key) return k.name;
    // A code without a name comes out as its decimal number, which KeyFromName does not read back.
    return std::to_string(v);
}

void Input::BeginFrame() {
    downThisFrame_.clear();
    upThisFrame_.clear();
    // Counted down before the new events are applied, so a fresh press keeps its full kAxisFrames:
    // 2 in its own frame, 1 in the next, then 0.
    for (auto& [key, left] : axisFramesLeft_)
        if (left > 0) --left;
    for (const auto& e : queuedKeys_) {
        bool& held = held_[e.key];
        // Only a real change counts, so a repeated down event for a held key is no new press. A
        // press and release queued together put the key in both lists and leave it not held.
        if (e.down && !held) {
            downThisFrame_.push_back(e.key);
            axisFramesLeft_[e.key] = kAxisFrames;
        }
        if (!e.down && held) upThisFrame_.push_back(e.key);
        held = e.down;
    }
    queuedKeys_.clear();
    pointerEvents_.swap(queuedPointer_);
    queuedPointer_.clear();
    wheel_ = queuedWheel_;
    queuedWheel_ = 0.0f;
    // The last event wins, so a quick tap ends with the pointer not held and shows only in
    // pointerEvents(). Without events, position and held state carry over.
    for (const auto& p : pointerEvents_) {
        pointerPosition_ = p.position;
        pointerHeld_ = p.phase != PointerPhase::Release;
    }
}

bool Input::GetKey(KeyCode key) const {
    auto it = held_.find(key);
    return it != held_.end() && it->second;
}

bool Input::GetKeyDown(KeyCode key) const {
    return std::find(downThisFrame_.begin(), downThisFrame_.end(), key) != downThisFrame_.end();
}

bool Input::GetKeyUp(KeyCode key) const {
    return std::find(upThisFrame_.begin(), upThisFrame_.end(), key) != upThisFrame_.end();
}

bool Input::CountsOnAxis(KeyCode key) const {
    if (GetKey(key)) return true;
    auto it = axisFramesLeft_.find(key);
    return it != axisFramesLeft_.end() && it->second > 0;
}

float Input::GetAxis(const std::string& axis) const {
    float v = 0.0f;
    auto keyPair = [&](KeyCode pos, KeyCode neg) {
        v += (CountsOnAxis(pos) ? 1.0f : 0.0f) - (CountsOnAxis(neg) ? 1.0f : 0.0f);
    };
    if (axis == "Horizontal") {
        keyPair(KeyCode::RightArrow, KeyCode::LeftArrow);
        keyPair(KeyCode::D, KeyCode::A);
    } else if (axis == "Vertical") {
        keyPair(KeyCode::UpArrow, KeyCode::DownArrow);
        keyPair(KeyCode::W, KeyCode::S);
    }
    auto it = axisSources_.find(axis);
    if (it != axisSources_.end()) v += it->second;
    // Opposite keys cancel out, while RightArrow and D together add up to 2 and are cut to 1. A
    // source of 0.5 with LeftArrow held gives -0.5.
    return std::clamp(v, -1.0f, 1.0f);
}

}  // namespace engine
