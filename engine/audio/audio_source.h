#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class ComponentRegistry;

class AudioSource : public Component {
    ENGINE_COMPONENT("Engine.AudioSource")
public:
    float volume = 1.0f;

    template <class F>
    static void SceneFields(F& field) {
        field("volume", &AudioSource::volume);
    }

    // Plays `clip` once at volume × `volumeScale`, mixed over whatever this
    // source is already playing: nothing is interrupted. A null clip is an error line.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
};

// AudioSource for scene files.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
