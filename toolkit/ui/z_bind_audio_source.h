#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "toolkit/core/references.h"

namespace engine {
class AudioSource;
}

namespace KestrelTools::Utils {

// Plays the clip named by each "sound_play" event as a one-shot on its audio
// source, and follows the volume in "sound_volume". A name that is not among
// its clips, and a second clip of the same name, get an error line; the first
// clip listed under a name is the one that plays.
class ZBindAudioSource : public engine::Component {
    ENGINE_COMPONENT("KestrelTools.Utils.ZBindAudioSource")
public:
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;

    template <class F>
    static void SceneFields(F& field) {
        field("clips", &ZBindAudioSource::clips);
    }

    void OnWake() override;

private:
    void Play(const Core::Text& name);
    void UpdateVolume(float val);

    std::map<std::string, std::shared_ptr<const engine::AudioClip>> _clips;
    engine::Ref<engine::AudioSource> source;
};

}  // namespace KestrelTools::Utils
