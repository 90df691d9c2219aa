// The mixer from two threads, as the desktop runs it: the audio thread mixes while the
// game thread plays, stops, mutes and turns voices up and down. Built under
// ThreadSanitizer too (the tsan preset), which reports any access the mutex misses.
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/mixer.h"

namespace {

using engine::Mixer;
using engine::PcmBuffer;

constexpr size_t kFrames = 256;

std::shared_ptr<const PcmBuffer> Tone(size_t frames, float level) {
    auto p = std::make_shared<PcmBuffer>();
    p->samples.assign(frames, level);
    return p;
}

TEST(MixerThread, TheAudioThreadMixesWhileTheGameThreadPlaysAndStops) {
    Mixer mixer;
    std::atomic<bool> done{false};
    std::atomic<int> outOfRange{0};
    std::thread audio([&] {
        std::vector<float> out(kFrames * Mixer::kChannels);
        while (!done) {
            mixer.Mix(out.data(), kFrames);
            for (float s : out)
                if (s < -1.0f || s > 1.0f) ++outOfRange;
        }
    });
    const auto shortBeep = Tone(64, 0.5f);
    const auto loop = Tone(4096, 0.25f);
    for (int i = 0; i < 2000; ++i) {
        const Mixer::VoiceId a = mixer.Play(shortBeep);
        const Mixer::VoiceId b = mixer.Play(loop, 0.5f, true);
        mixer.SetVolume(b, 0.9f);
        mixer.SetMuted(i % 3 == 0);
        mixer.SetMasterVolume(i % 2 ? 1.0f : 0.5f);
        (void)mixer.IsPlaying(a);
        (void)mixer.voiceCount();
        mixer.Stop(b);
        if (i % 100 == 99) mixer.StopAll();
    }
    done = true;
    audio.join();
    EXPECT_EQ(outOfRange, 0);
    // the loops were all stopped; the one-shots end once mixed past their length
    std::vector<float> last(kFrames * Mixer::kChannels);
    mixer.Mix(last.data(), kFrames);
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

}  // namespace
