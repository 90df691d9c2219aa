#pragma once
// The game's own software mixer. Hosts pull samples from it: the desktop from its
// audio device callback, the web build from a Web Audio node.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class Engine;

// Decoded sound: interleaved float samples in [-1, 1].
struct PcmBuffer {
    int sampleRate = 44100;
    int channels = 1;  // 1 or 2
    std::vector<float> samples;

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

class Mixer {
public:
    using VoiceId = std::uint64_t;
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    // At most this many voices at once: a one-shot beyond them takes the place of the oldest
    // one-shot. A host that never pulls the mixer (no audio device) keeps it from growing.
    static constexpr std::size_t kMaxVoices = 32;

    Mixer() { voices_.reserve(kMaxVoices); }
    explicit Mixer(Engine&) : Mixer() {}  // one per run, through engine.Service<Mixer>()

    // Starts a voice; one-shots of the same buffer overlap. Returns 0 for an empty buffer.
    VoiceId Play(std::shared_ptr<const PcmBuffer> pcm, float volume = 1.0f, bool loop = false);
    void Stop(VoiceId id);
    void StopAll();
    void SetVolume(VoiceId id, float volume);
    bool IsPlaying(VoiceId id) const;
    size_t voiceCount() const;
    void SetMasterVolume(float volume);
    // Silence without stopping: voices run on unheard, so a sound muted midway ends in its time.
    void SetMuted(bool muted);
    bool muted() const;

    // Fills `frames` interleaved stereo frames at kSampleRate: the sum of every
    // voice, clamped to [-1, 1]. Finished one-shots are dropped. Safe to call from
    // the audio thread while the game thread plays and stops voices.
    void Mix(float* out, size_t frames);

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const PcmBuffer> pcm;
        float volume;
        bool loop;
        double position;  // in source frames; fractional when the rates differ
    };
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    float master_ = 1.0f;
    bool muted_ = false;
};

}  // namespace engine
