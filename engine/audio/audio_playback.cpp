#include "engine/audio/audio_playback.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer_feed.h"
#include "engine/core/engine.h"

namespace engine {

void AudioPlayback::Play(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volume) {
    // heard on whichever host pulls the mixer: the desktop's device, the web page's audio node
    engine_.Service<MixerFeed>().Start(clip, volume);
    std::string name = clip->name;
    if (played_.size() == kKept) played_.erase(played_.begin(), played_.begin() + kKept / 2);
    played_.push_back({std::move(clip), std::move(name), volume, static_cast<double>(engine_.time.realtimeSinceStartup),
                       Ref<AudioSource>(&source)});
}

std::vector<const OneShot*> AudioPlayback::ActiveVoices(double now) const {
    std::vector<const OneShot*> out;
    for (const auto& s : played_)
        if (s.PlayingAt(now)) out.push_back(&s);
    return out;
}

}  // namespace engine
