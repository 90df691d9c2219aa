#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"

namespace engine {

class Engine;
class AudioSource;

struct OneShot {
    std::shared_ptr<const AudioClip> clip;
    std::string clipName;
    float volume = 1.0f;  // the source's volume times the call's scale
    double time = 0.0;    // real time since start-up when it began
    Ref<AudioSource> source;

    bool PlayingAt(double now) const { return now >= time && now < time + clip->length(); }
};

// The one-shot sounds of the run, in the order played: the last kKept at least, the
// older half let go when it is full, so a long session neither grows it nor allocates.
// A mixer reads the voices still sounding; the headless host and tests read the record.
class AudioPlayback {
public:
    static constexpr std::size_t kKept = 256;

    explicit AudioPlayback(Engine& engine) : engine_(engine) { played_.reserve(kKept); }

    void Play(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volume);
    const std::vector<OneShot>& played() const { return played_; }
    std::vector<const OneShot*> ActiveVoices(double now) const;

private:
    Engine& engine_;
    std::vector<OneShot> played_;
};

}  // namespace engine
