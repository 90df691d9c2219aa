/*
 * Opens the default output and lets SDL's callback pull samples from the mixer; AdvanceMuted runs
 * the same mixer into a scratch buffer instead. The mixer is held by reference and must outlive
 * this object.
 */
#include "engine/host/sdl/audio_device.h"

namespace engine {

AudioDevice::AudioDevice(Mixer& mixer) : mixer_(mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    // Kept apart from device_, since the subsystem must be quit even if no device opens.
    initialised_ = true;
    SDL_AudioSpec want{};
    want.freq = Mixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    want.samples = 1024;
    want.callback = &AudioDevice::Pull;
    want.userdata = this;
    SDL_AudioSpec got{};
    // no changes allowed: SDL converts, so the mixer always runs at its own format
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (device_ == 0) {
        error_ = SDL_GetError();
        return;
    }
    // SDL opens devices paused; this starts the callbacks.
    SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
    // Closing comes first, so Pull no longer runs once the members go.
    if (device_) SDL_CloseAudioDevice(device_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Pull(void* self, Uint8* stream, int length) {
    auto* d = static_cast<AudioDevice*>(self);
    d->mixer_.Mix(reinterpret_cast<float*>(stream), static_cast<size_t>(length) / (sizeof(float) * Mixer::kChannels));
}

void AudioDevice::AdvanceMuted(float seconds) {
    // The fraction is carried over: steps of 735.5 frames mix 735, then 736.
    mutedCarry_ += static_cast<double>(seconds) * Mixer::kSampleRate;
    auto frames = static_cast<size_t>(mutedCarry_);
    mutedCarry_ -= static_cast<double>(frames);
    scratch_.resize(frames * Mixer::kChannels);
    if (frames) mixer_.Mix(scratch_.data(), frames);
}

}  // namespace engine
