#pragma once
#include <memory>
#include <string>

#include "engine/audio/wav_reader.h"
#include "engine/core/field_io.h"

namespace engine {

class Engine;

struct AudioClip {
    std::string name;  // the file's stem, "coin" for "sounds/coin"
    PcmSound sound;

    long frames() const { return sound.channels ? static_cast<long>(sound.samples.size()) / sound.channels : 0; }
    double length() const { return sound.sampleRate ? static_cast<double>(frames()) / sound.sampleRate : 0.0; }
};

// The clip "NAME.wav" in the content folder, read once per run. Null with an
// error line naming the file when it is missing or not a WAV file we read.
std::shared_ptr<const AudioClip> LoadAudioClip(Engine& engine, const std::string& name);

// Clip fields in scene files: a resource name or null.
template <>
struct FieldIO<std::shared_ptr<const AudioClip>> {
    static void Read(const Json& j, std::shared_ptr<const AudioClip>& v, LoadContext& ctx, const std::string& place);
    static Json Write(const std::shared_ptr<const AudioClip>& v) { return WriteAssetField(v); }
};

}  // namespace engine
