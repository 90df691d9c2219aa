#pragma once
// Hands the run's one-shots to the mixer as they are played, so every host with an
// audio device hears what the game records. Each clip becomes mixer samples once.
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"

namespace engine {

class Engine;

class MixerFeed {
public:
    explicit MixerFeed(Engine& engine) : engine_(engine) {}

    // Starts a mixer voice for one one-shot.
    void Start(const std::shared_ptr<const AudioClip>& clip, float volume);
    // Makes the clip's mixer samples now, as its scene wakes, rather than in the frame it is
    // first played.
    void Prepare(const std::shared_ptr<const AudioClip>& clip);

private:
    std::shared_ptr<const PcmBuffer> Pcm(const std::shared_ptr<const AudioClip>& clip);

    Engine& engine_;
    // the clip is held so that its address is never reused by another
    std::unordered_map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, std::shared_ptr<const PcmBuffer>>>
        pcm_;
};

// A clip's samples as the mixer takes them: floats in [-1, 1].
std::shared_ptr<const PcmBuffer> ToPcm(const AudioClip& clip);

}  // namespace engine
