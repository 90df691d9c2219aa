// The desktop's audio output on SDL's own audio thread: SDL's dummy driver pulls the
// mixer in real time as a sound card would, while this thread plays into it. Built under
// ThreadSanitizer too (the tsan preset).
#include "engine/host/sdl/audio_device.h"

#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

namespace {

using engine::Mixer;

TEST(AudioDevice, ItsThreadPullsTheMixerUntilTheSoundsHaveEnded) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer mixer;
    engine::AudioDevice device(mixer);
    ASSERT_TRUE(device.open()) << device.error();
    auto beep = std::make_shared<engine::PcmBuffer>();
    beep->samples.assign(Mixer::kSampleRate / 20, 0.5f);  // 50 ms
    for (int i = 0; i < 4; ++i) mixer.Play(beep, 0.5f);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mixer.voiceCount() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(mixer.voiceCount(), 0u) << "the device's thread mixed them to their end";
}

}  // namespace
