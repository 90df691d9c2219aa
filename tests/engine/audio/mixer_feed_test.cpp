/*
 * Checks the way from a played clip to audible samples: AudioSource hands a one-shot to the
 * engine's Mixer service during the call, and ToPcm turns a clip's 16-bit samples into the floats
 * the mixer adds up. No audio device is involved, so the test pulls the mix itself.
 */
#include "engine/audio/mixer_feed.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "tests/support/paths.h"

namespace engine {
namespace {

TEST(MixerFeed, EachOneShotStartsItsVoiceAsItIsPlayedAndIsHeard) {
    Engine engine;
    engine.resources.SetRoot(testing_support::UiContent());
    auto tick = LoadAudioClip(engine, "sounds/tick");
    ASSERT_NE(tick, nullptr);
    AudioSource& source = engine.CreateObject("Speaker").AddComponent<AudioSource>();
    Mixer& mixer = engine.Service<Mixer>();

    source.PlayOneShot(tick);
    source.PlayOneShot(tick, 0.5f);
    EXPECT_EQ(mixer.voiceCount(), 2u) << "one-shots overlap";
    // A frame passes without mixing, so a count above two would mean the frame had handed the same
    // sounds over again.
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(mixer.voiceCount(), 2u) << "a one-shot is handed over once";

    // Two floats for each of the 2048 frames, left and right.
    std::vector<float> out(size_t{2} * 2048);
    mixer.Mix(out.data(), 2048);
    float loudest = 0.0f;
    for (float s : out) loudest = std::max(loudest, std::fabs(s));
    EXPECT_GT(loudest, 0.01f);
}

TEST(MixerFeed, ClipSamplesBecomeFloatsInRange) {
    AudioClip clip;
    clip.sound.channels = 2;
    clip.sound.sampleRate = 22050;
    clip.sound.samples = {0, 16384, -32768, 32767};
    auto pcm = ToPcm(clip);
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->sampleRate, 22050);
    // Samples are divided by 32768: 16384 gives 0.5 and -32768 exactly -1, while 32767 stays just
    // below 1.
    EXPECT_EQ(pcm->samples, (std::vector<float>{0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}));
}

}  // namespace
}  // namespace engine
