/*
 * Drives the Mixer by hand with tiny buffers whose mixed output can be worked out sample by
 * sample. Play gives a voice id, or 0 when the buffer is refused, and a voice moves on only when
 * Mix pulls frames. A one-shot therefore ends, and voiceCount falls, during a Mix call and not
 * with the passing of time.
 */
#include "engine/audio/mixer.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::Mixer;
using engine::PcmBuffer;

std::shared_ptr<const PcmBuffer> Pcm(std::vector<float> samples, int channels = 1, int rate = Mixer::kSampleRate) {
    auto p = std::make_shared<PcmBuffer>();
    p->sampleRate = rate;
    p->channels = channels;
    p->samples = std::move(samples);
    return p;
}

// The buffer starts at 99, far outside the sample range, so a sample that Mix fails to overwrite
// shows up in the comparison.
std::vector<float> Mix(Mixer& m, size_t frames) {
    std::vector<float> out(frames * Mixer::kChannels, 99.0f);
    m.Mix(out.data(), frames);
    return out;
}

TEST(Mixer, OneShotsOfTheSameSoundOverlapAndEndOnTheirOwn) {
    Mixer m;
    auto beep = Pcm({0.25f, 0.25f, 0.25f});
    auto a = m.Play(beep);
    auto b = m.Play(beep, 0.5f);
    EXPECT_NE(a, b);
    // Three frames of 0.25 + 0.25 * 0.5 = 0.375 on both sides, then a fourth frame past the end.
    auto out = Mix(m, 4);
    // mono reaches both sides; the two voices add up; silence after the end
    EXPECT_EQ(out, (std::vector<float>{0.375f, 0.375f, 0.375f, 0.375f, 0.375f, 0.375f, 0, 0}));
    EXPECT_EQ(m.voiceCount(), 0u);
    EXPECT_FALSE(m.IsPlaying(a));
}

TEST(Mixer, MutedItIsSilentButVoicesRunOnAndEnd) {
    Mixer m;
    m.Play(Pcm({0.5f, 0.5f, 0.5f, 0.5f}));
    m.SetMuted(true);
    EXPECT_EQ(Mix(m, 2), (std::vector<float>{0, 0, 0, 0}));
    m.SetMuted(false);
    // The muted call used up two of the four frames, so two are left and the third is silence.
    EXPECT_EQ(Mix(m, 3), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, 0, 0})) << "the muted half was not kept back";
    EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(Mixer, TheSumIsClampedToFullScale) {
    Mixer m;
    auto loud = Pcm({0.8f, -0.8f, 0.8f, -0.8f}, 2);
    m.Play(loud);
    m.Play(loud);
    // Each side adds up to 1.6 or -1.6 before the clamp.
    EXPECT_EQ(Mix(m, 2), (std::vector<float>{1.0f, -1.0f, 1.0f, -1.0f}));
}

TEST(Mixer, LoopsWrapStopEndsThemAndOtherRatesAreStretched) {
    Mixer m;
    auto loop = m.Play(Pcm({0.1f, 0.2f}), 1.0f, true);
    auto out = Mix(m, 5);
    // The frames run 0.1, 0.2, 0.1, 0.2, 0.1; with two floats a frame, index 8 is the left side of
    // the fifth.
    EXPECT_FLOAT_EQ(out[8], 0.1f) << "the fifth frame starts the loop a third time";
    EXPECT_TRUE(m.IsPlaying(loop));
    m.Stop(loop);
    EXPECT_EQ(m.voiceCount(), 0u);

    m.Play(Pcm({0.1f, 0.2f}, 1, Mixer::kSampleRate / 2));
    out = Mix(m, 5);
    // At half the mixer's rate each source sample lasts two output frames, repeated and not
    // blended with the next.
    EXPECT_EQ(out, (std::vector<float>{0.1f, 0.1f, 0.1f, 0.1f, 0.2f, 0.2f, 0.2f, 0.2f, 0, 0}));
}

TEST(Mixer, EmptyOrMalformedBuffersDoNotPlay) {
    Mixer m;
    EXPECT_EQ(m.Play(nullptr), 0u);
    EXPECT_EQ(m.Play(Pcm({})), 0u);
    // Three samples make one whole frame of three channels, so it is the channel count that is
    // refused here.
    EXPECT_EQ(m.Play(Pcm({0.1f, 0.1f, 0.1f}, 3)), 0u);
    EXPECT_EQ(m.voiceCount(), 0u);
}

// Unmixed (no audio device pulls it), one-shots take the oldest one-shot's place beyond
// the most voices at once; a loop keeps its place.
TEST(Mixer, VoicesBeyondTheMostTakeTheOldestOneShotsPlace) {
    Mixer m;
    auto beep = Pcm({0.25f, 0.25f});
    const auto loop = m.Play(beep, 1.0f, true);
    std::vector<Mixer::VoiceId> shots;
    for (std::size_t i = 0; i < 3 * Mixer::kMaxVoices; ++i) shots.push_back(m.Play(beep));
    EXPECT_EQ(m.voiceCount(), Mixer::kMaxVoices);
    EXPECT_TRUE(m.IsPlaying(loop));
    EXPECT_TRUE(m.IsPlaying(shots.back()));
    // With the loop in one place, only the latest kMaxVoices - 1 shots still play. The shot at
    // size - kMaxVoices is the newest to have lost its place, and the one after it is the oldest
    // survivor.
    EXPECT_FALSE(m.IsPlaying(shots[shots.size() - Mixer::kMaxVoices])) << "the loop holds one of the places";
    EXPECT_TRUE(m.IsPlaying(shots[shots.size() - Mixer::kMaxVoices + 1]));
}

}  // namespace
