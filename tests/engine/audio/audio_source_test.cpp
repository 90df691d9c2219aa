/*
 * Plays clips through an AudioSource in a headless engine and checks the record that AudioPlayback
 * keeps of them. Clips are loaded by path from the test content, a source on an object plays them,
 * and the playback service notes name, volume and engine time. Which voices sound at a given
 * moment is then worked out from start time and clip length, so the tests depend on the frames
 * they step.
 */
#include "engine/audio/audio_source.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/audio/audio_playback.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/paths.h"

namespace engine {
namespace {

struct AudioFixture : testing_support::EngineTest {
    AudioFixture() { engine.resources.SetRoot(testing_support::UiContent()); }
};

TEST_F(AudioFixture, OneShotsOverlapAndAreRecordedWithVolumeAndTime) {
    auto tick = LoadAudioClip(engine, "sounds/tick");  // 0.1 s
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->name, "tick");
    EXPECT_DOUBLE_EQ(tick->length(), 0.1);
    AudioSource& source = engine.CreateObject("Speaker").AddComponent<AudioSource>();
    source.volume = 0.5f;

    engine.Frame(0.25f);
    source.PlayOneShot(tick);
    engine.Frame(0.05f);
    // The source's volume multiplies the call's: 0.5 * 2.0 is recorded as 1.0.
    source.PlayOneShot(tick, 2.0f);  // the first is still sounding: both play

    const auto& audio = engine.Service<AudioPlayback>();
    ASSERT_EQ(audio.played().size(), 2u);
    EXPECT_EQ(audio.played()[0].clipName, "tick");
    EXPECT_FLOAT_EQ(audio.played()[0].volume, 0.5f);
    EXPECT_NEAR(audio.played()[0].time, 0.25, 1e-6);
    EXPECT_FLOAT_EQ(audio.played()[1].volume, 1.0f);
    // The first tick sounds from 0.25 to 0.35 and the second from 0.30 to 0.40, so 0.32 falls in
    // both, 0.37 only in the second and 0.5 in neither.
    EXPECT_EQ(audio.ActiveVoices(0.32).size(), 2u);
    EXPECT_EQ(audio.ActiveVoices(0.37).size(), 1u);
    EXPECT_EQ(audio.ActiveVoices(0.5).size(), 0u);

    // A null clip is reported under the object's and component's names and leaves the record as it
    // was.
    source.PlayOneShot(nullptr);
    EXPECT_EQ(audio.played().size(), 2u);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Speaker (Engine.AudioSource): PlayOneShot was given no clip"});
}

TEST_F(AudioFixture, BadOrMissingFilesGetAnErrorNamingTheFile) {
    EXPECT_EQ(LoadAudioClip(engine, "sounds/cut"), nullptr);  // cut off inside its format chunk
    EXPECT_EQ(LoadAudioClip(engine, "sounds/none"), nullptr);
    EXPECT_EQ(
        Errors(),
        (std::vector<std::string>{testing_support::UiContent() +
                                      "/sounds/cut.wav: the \"fmt \" chunk at byte 12 runs past the end of the file",
                                  testing_support::UiContent() + "/sounds/none.wav: no such sound"}));
}

// A long session: the record keeps the latest sounds, in order, and stops growing.
TEST_F(AudioFixture, TheRecordKeepsTheLatestSoundsOfALongSession) {
    auto tick = LoadAudioClip(engine, "sounds/tick");
    ASSERT_NE(tick, nullptr);
    AudioSource& source = engine.CreateObject("Speaker").AddComponent<AudioSource>();
    const auto& played = engine.Service<AudioPlayback>().played();
    const std::size_t kPlays = 3 * AudioPlayback::kKept;
    // The volume doubles as a serial number: play i is recorded at (i + 1) / kPlays, which tells
    // below which plays were kept.
    for (std::size_t i = 0; i < kPlays; ++i) source.PlayOneShot(tick, static_cast<float>(i + 1) / kPlays);
    // Half the limit is enough, which leaves the record free to drop old entries in batches.
    ASSERT_GE(played.size(), AudioPlayback::kKept / 2);
    EXPECT_LE(played.capacity(), AudioPlayback::kKept);
    for (std::size_t i = 0; i < played.size(); ++i)
        EXPECT_FLOAT_EQ(played[i].volume, static_cast<float>(kPlays - played.size() + i + 1) / kPlays) << i;
}

}  // namespace
}  // namespace engine
