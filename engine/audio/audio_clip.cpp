/*
 * Turns a resource name into a shared decoded sound, for code and scene-file fields alike, and
 * turns a missing or unreadable file into a console line and a null pointer.
 */
#include "engine/audio/audio_clip.h"

#include "engine/core/engine.h"

namespace engine {

std::shared_ptr<const AudioClip> LoadAudioClip(Engine& engine, const std::string& name) {
    return engine.resources.Cached<const AudioClip>("clip:" + name, [&]() -> std::shared_ptr<const AudioClip> {
        std::string file = engine.resources.DisplayPath(name, ".wav");
        auto bytes = engine.resources.LoadText(name, ".wav");
        if (!bytes) {
            // A name that fails IsSafeName still gives null, but without this line.
            if (Resources::IsSafeName(name)) engine.console.Error(file + ": no such sound");
            return nullptr;
        }
        try {
            auto clip = std::make_shared<AudioClip>();
            clip->name = ResourceStem(name);
            clip->sound = ReadWav(*bytes);
            return clip;
        } catch (const WavError& e) {
            // Only the decoder's own WavError becomes a console line; other exceptions pass
            // through.
            engine.console.Error(file + ": " + e.what());
            return nullptr;
        }
    });
}

void FieldIO<std::shared_ptr<const AudioClip>>::Read(const Json& j, std::shared_ptr<const AudioClip>& v,
                                                     LoadContext& ctx, const std::string& place) {
    ReadAssetField(j, v, ctx, place, "sound", &LoadAudioClip);
}

}  // namespace engine
