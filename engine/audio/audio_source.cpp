/*
 * Checks a one-shot request and passes it to the engine's AudioPlayback service, which starts the
 * sound and records it.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_playback.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"

namespace engine {

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!clip) {
        engine().console.Error(ToString() + ": PlayOneShot was given no clip", &object());
        return;
    }
    // A source volume of 0.5 and a scale of 0.5 play at 0.25.
    engine().Service<AudioPlayback>().Play(*this, clip, volume * volumeScale);
}

void RegisterAudioComponents(ComponentRegistry& registry) { registry.Add<AudioSource>(); }

}  // namespace engine
