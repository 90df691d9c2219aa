#pragma once
// A played session's input written as a headless script, so that
// `tagalong --headless --script FILE` plays it back.
#include <string>

#include "engine/host/sdl/event_mapper.h"

namespace engine {

class InputRecorder {
public:
    // Game input (keys, pointer, axes) reaching the engine before frame `frame`.
    void Record(long frame, const HostEvent& e);
    // The script, headed by a comment with the command line that replays it.
    std::string Script(int width, int height, unsigned long long seed, int fps, long frames) const;

private:
    std::string lines_;
};

}  // namespace engine
