/*
 * Keeps a list of playing voices, oldest first, and adds them into the stereo buffer a host asks
 * for. Play appends a voice and hands out an id; Stop, SetVolume and IsPlaying look the voice up
 * by it, and the id of a voice that has ended matches nothing. The calls share one mutex, so a
 * change never lands in the middle of a running Mix. A voice moves forward only inside Mix.
 */
#include "engine/audio/mixer.h"

#include <algorithm>

namespace engine {

Mixer::VoiceId Mixer::Play(std::shared_ptr<const PcmBuffer> pcm, float volume, bool loop) {
    // Mix indexes the samples without further checks, so a buffer it could not read is turned away
    // here: an empty loop, for one, would read past its end. Ids start at 1, which leaves 0 free
    // to mean "not started".
    if (!pcm || pcm->frames() == 0 || pcm->sampleRate <= 0 || pcm->channels < 1 || pcm->channels > 2) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    if (voices_.size() >= kMaxVoices) {
        const auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
        if (oldest == voices_.end()) return 0;  // every voice a loop: none is let go for a one-shot
        voices_.erase(oldest);
    }
    VoiceId id = nextId_++;
    voices_.push_back({id, std::move(pcm), volume, loop, 0.0});
    return id;
}

void Mixer::Stop(VoiceId id) {
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; }),
                  voices_.end());
}

void Mixer::StopAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.clear();
}

void Mixer::SetVolume(VoiceId id, float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& v : voices_)
        if (v.id == id) v.volume = volume;
}

bool Mixer::IsPlaying(VoiceId id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

size_t Mixer::voiceCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return voices_.size();
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    master_ = volume;
}

void Mixer::SetMuted(bool muted) {
    std::lock_guard<std::mutex> lock(mutex_);
    muted_ = muted;
}

bool Mixer::muted() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return muted_;
}

void Mixer::Mix(float* out, size_t frames) {
    std::fill(out, out + frames * kChannels, 0.0f);
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& v : voices_) {
        const PcmBuffer& pcm = *v.pcm;
        const size_t length = pcm.frames();
        // Source frames per output frame: a 22050 Hz buffer steps by 0.5, so each of its frames is
        // heard twice.
        const double step = static_cast<double>(pcm.sampleRate) / kSampleRate;
        const float gain = muted_ ? 0.0f : v.volume * master_;
        for (size_t f = 0; f < frames; ++f) {
            if (v.position >= static_cast<double>(length)) {
                if (!v.loop) break;
                // Carries the fraction over instead of restarting at 0, so a loop keeps its timing
                // across the seam: 100.5 in a 100-frame buffer goes on at 0.5.
                v.position -= static_cast<double>(length);
            }
            // nearest sample: the game's sounds are short effects, not music
            size_t i = static_cast<size_t>(v.position);
            float l = pcm.samples[i * static_cast<size_t>(pcm.channels)];
            float r = pcm.channels == 2 ? pcm.samples[i * 2 + 1] : l;
            out[f * 2] += l * gain;
            out[f * 2 + 1] += r * gain;
            v.position += step;
        }
    }
    // Tests the position again, since a one-shot that ends exactly with the output buffer never
    // reaches the break above.
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(),
                       [](const Voice& v) { return !v.loop && v.position >= static_cast<double>(v.pcm->frames()); }),
        voices_.end());
    // Clamped after the sum, not per voice, so opposite samples can still cancel: 0.8 and 0.8 give
    // 1.0, but 0.8, 0.8 and -0.9 give 0.7.
    for (size_t i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
