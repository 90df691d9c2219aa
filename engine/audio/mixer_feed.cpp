/*
 * Turns a clip's 16-bit samples into floats on first use, keeps them by the clip's address and
 * starts mixer voices that share them. Prepare and Start use the same lookup, so a prepared clip
 * is not converted again when played; both ignore a null clip.
 */
#include "engine/audio/mixer_feed.h"

#include "engine/core/engine.h"

namespace engine {

std::shared_ptr<const PcmBuffer> ToPcm(const AudioClip& clip) {
    auto pcm = std::make_shared<PcmBuffer>();
    pcm->sampleRate = clip.sound.sampleRate;
    pcm->channels = clip.sound.channels;
    pcm->samples.reserve(clip.sound.samples.size());
    // -32768 becomes exactly -1, 32767 just under 1.
    for (std::int16_t s : clip.sound.samples) pcm->samples.push_back(static_cast<float>(s) / 32768.0f);
    return pcm;
}

std::shared_ptr<const PcmBuffer> MixerFeed::Pcm(const std::shared_ptr<const AudioClip>& clip) {
    auto it = pcm_.find(clip.get());
    if (it == pcm_.end()) it = pcm_.emplace(clip.get(), std::make_pair(clip, ToPcm(*clip))).first;
    return it->second.second;
}

void MixerFeed::Prepare(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip) return;
    Pcm(clip);
    engine_.Service<Mixer>();
}

void MixerFeed::Start(const std::shared_ptr<const AudioClip>& clip, float volume) {
    if (clip) engine_.Service<Mixer>().Play(Pcm(clip), volume);
}

}  // namespace engine
