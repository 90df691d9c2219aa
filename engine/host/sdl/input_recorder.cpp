/*
 * Collects game input as text, one line per event led by its frame number, and puts the replaying
 * command line above it. Record appends in the order of its calls; Script only reads, so it may be
 * called at any point.
 */
#include "engine/host/sdl/input_recorder.h"

#include <charconv>

namespace engine {

namespace {
// Shortest text that reads back as the same float.
std::string Number(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
}  // namespace

void InputRecorder::Record(long frame, const HostEvent& e) {
    std::string line = std::to_string(frame) + " ";
    switch (e.kind) {
        case HostEvent::Kind::Key:
            line += (e.down ? "key-down " : "key-up ") + KeyName(e.key);
            break;
        case HostEvent::Kind::Pointer: {
            // Indexed by the phase's value, so the words must stay in the order of PointerPhase. A
            // move in frame 12 becomes "12 move 225 400.5".
            static const char* const verbs[] = {"press", "move", "release"};
            line += std::string(verbs[static_cast<int>(e.pointer.phase)]) + " " + Number(e.pointer.position.x) + " " +
                Number(e.pointer.position.y);
            break;
        }
        case HostEvent::Kind::Axis:
            line += "axis " + e.axis + " " + Number(e.value);
            break;
        case HostEvent::Kind::Wheel:
            line += "wheel " + Number(e.value);
            break;
        // Window and controller events are not game input and leave no line.
        default:
            return;
    }
    lines_ += line + "\n";
}

std::string InputRecorder::Script(int width, int height, unsigned long long seed, int fps, long frames) const {
    // Pointer positions count from the portrait column, so the size given must be the column's,
    // not the window's.
    std::string size = std::to_string(width) + "x" + std::to_string(height);
    return "# recorded by tagalong; play it back with\n# tagalong --headless --screen " + size + " --seed " +
        std::to_string(seed) + " --fps " + std::to_string(fps) + " --frames " + std::to_string(frames) +
        " --script FILE\n" + lines_;
}

}  // namespace engine
