#pragma once
// Sound through Web Audio: a script processor node pulls the engine's mixer.
// Browsers hold a page's audio until the player touches it, so the output is
// resumed on the first touch, click or key; until then the mixer is advanced
// by the frame time, so that one-shots still end.
#include <string>
#include <vector>

#include "engine/audio/mixer.h"

namespace engine {

class WebAudio {
public:
    static constexpr int kBlockFrames = 1024;

    explicit WebAudio(Mixer& mixer);
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    // False (with `error()`) when the page has no Web Audio at the mixer's rate.
    bool available() const { return available_; }
    const std::string& error() const { return error_; }
    // Whether the browser is pulling samples now.
    bool running() const;
    // Called once per frame: time passes for the voices while nothing pulls.
    void Advance(float seconds);
    // The page was hidden or shown again.
    void SetPaused(bool paused);

    // The node's pull: `frames` interleaved stereo frames, valid until the next pull.
    const float* Pull(int frames);

private:
    Mixer& mixer_;
    bool available_ = false;
    std::string error_;
    std::vector<float> block_;
    double mutedCarry_ = 0.0;
};

}  // namespace engine
