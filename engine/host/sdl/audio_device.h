#pragma once
// The default audio output, fed from the mixer on SDL's audio thread.
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/audio/mixer.h"

namespace engine {

class AudioDevice {
public:
    // Tries to open the output; `open()` says whether it did, `error()` why not.
    explicit AudioDevice(Mixer& mixer);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool open() const { return device_ != 0; }
    const std::string& error() const { return error_; }
    // Without a device, time still passes for the voices so that one-shots end.
    void AdvanceMuted(float seconds);

private:
    static void Pull(void* self, Uint8* stream, int length);
    Mixer& mixer_;
    SDL_AudioDeviceID device_ = 0;
    bool initialised_ = false;
    std::string error_;
    std::vector<float> scratch_;
    double mutedCarry_ = 0.0;
};

}  // namespace engine
