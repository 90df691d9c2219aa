/*
 * Turns sound events into one-shots. Waking finds the source, binds the two handlers and builds
 * the name map; after that Play looks names up in the map, and UpdateVolume writes the volume that
 * Play tests first.
 */
#include "toolkit/ui/z_bind_audio_source.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer_feed.h"
#include "engine/core/engine.h"
#include "toolkit/core/handler.h"
#include "toolkit/core/toolkit_names.h"
#include "toolkit/ui/game_links.h"
#include "toolkit/ui/own_element.h"

namespace KestrelTools::Utils {

void ZBindAudioSource::OnWake() {
    source = OwnElement<engine::AudioSource>(*this, "an AudioSource");
    GameLinks::Of(engine()).Event().Bind(Events::kSoundPlay,
                                         Core::Handler<std::string>::Of<&ZBindAudioSource::Play>(this));
    GameLinks::Of(engine()).Data().Bind(Keys::kSoundVolume,
                                        Core::Handler<float>::Of<&ZBindAudioSource::UpdateVolume>(this));
    for (const auto& clip : clips) {
        if (!clip) continue;  // the clip loader has named the file already
        engine().Service<engine::MixerFeed>().Prepare(clip);
        // emplace leaves an existing entry untouched, so false here means the name is taken and
        // the earlier clip stays.
        if (!_clips.emplace(clip->name, clip).second)
            engine().console.Error(ToString() + ": a second clip is named \"" + clip->name + "\"; the first one plays",
                                   &object());
    }
}

void ZBindAudioSource::UpdateVolume(float val) {
    if (source) source->volume = val;
}

void ZBindAudioSource::Play(const Core::Text& name) {
    // Silence ends the call before the lookup, so an unknown name goes unreported at volume 0. The
    // negated test also stops on NaN.
    if (!source || !(source->volume > 0.0f)) return;
    auto it = name ? _clips.find(*name) : _clips.end();
    if (it == _clips.end()) {
        engine().console.Error(ToString() + ": no clip named \"" + name.value_or("") + "\"", &object());
        return;
    }
    source->PlayOneShot(it->second);
}

}  // namespace KestrelTools::Utils
