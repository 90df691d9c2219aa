/*
 * Plays the mixer through a browser audio node that calls back into C++ for each block. The
 * constructor opens the output or keeps the reason it could not. While the context runs, the
 * node's pulls move the mixer on; otherwise Advance pulls by frame time and discards the samples.
 * Both paths end in Pull and share its buffer.
 */
#include "engine/host/web/web_audio.h"

#include <cstdlib>

#include <emscripten/emscripten.h>

namespace {

// `self` is the WebAudio that the node pulls: the page hands it back with every pull.
// clang-format off
EM_JS(char*, tagalong_audio_open, (void* self, int sampleRate, int blockFrames), {
    var fail = function(text) {
        var size = lengthBytesUTF8(text) + 1;
        var out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    };
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return fail("this browser has no Web Audio");
    var ctx;
    try {
        // The mixer's samples are handed over without resampling, so the context must run at
        // exactly this rate; the check below covers a browser that settles on another.
        ctx = new Context({sampleRate: sampleRate});
    } catch (e) {
        return fail("no audio output at " + sampleRate + " Hz (" + (e && e.message || e) + ")");
    }
    if (ctx.sampleRate !== sampleRate) {
        ctx.close();
        return fail("the audio output runs at " + ctx.sampleRate + " Hz, not " + sampleRate);
    }
    var node = ctx.createScriptProcessor(blockFrames, 0, 2);
    node.onaudioprocess = function(ev) {
        var out = ev.outputBuffer;
        var n = out.length;
        // The pull returns a byte address, shifted here into a float index. Samples are
        // interleaved, so frame 3 has its left value at `at + 6` and its right at `at + 7`.
        var at = _tagalong_audio_pull(self, n) >> 2;
        var left = out.getChannelData(0), right = out.getChannelData(1);
        for (var i = 0; i < n; ++i) {
            left[i] = HEAPF32[at + 2 * i];
            right[i] = HEAPF32[at + 2 * i + 1];
        }
    };
    node.connect(ctx.destination);
    var audio = {ctx: ctx, node: node, touched: false, hidden: false};
    var unlock = function() {
        // Remembered even while the page is hidden, so that showing it again can resume the sound
        // without another touch.
        audio.touched = true;
        if (!audio.hidden && ctx.state !== "running") ctx.resume();
    };
    ["touchend", "mousedown", "keydown", "pointerup"].forEach(function(type) {
        // Listening in the capture phase gets the event before handlers on the canvas can stop it.
        // The listeners stay, so a later gesture can resume a context that was suspended again.
        window.addEventListener(type, unlock, true);
    });
    Module.tagalongAudio = audio;
    return 0;
});
// clang-format on

// clang-format off
EM_JS(int, tagalong_audio_running, (), {
    var audio = Module.tagalongAudio;
    return audio && audio.ctx.state === "running" ? 1 : 0;
});
// clang-format on

// clang-format off
EM_JS(void, tagalong_audio_pause, (int paused), {
    var audio = Module.tagalongAudio;
    if (!audio) return;
    audio.hidden = !!paused;
    if (paused) audio.ctx.suspend();
    else if (audio.touched) audio.ctx.resume();
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const float* tagalong_audio_pull(void* self, int frames) {
    return static_cast<engine::WebAudio*>(self)->Pull(frames);
}

namespace engine {

WebAudio::WebAudio(Mixer& mixer) : mixer_(mixer) {
    // The node keeps this address for its callbacks, so the object must stay in place while the
    // node lives; copying is deleted.
    if (char* why = tagalong_audio_open(this, Mixer::kSampleRate, kBlockFrames)) {
        error_ = why;
        std::free(why);
        return;
    }
    available_ = true;
}

bool WebAudio::running() const { return available_ && tagalong_audio_running() != 0; }

const float* WebAudio::Pull(int frames) {
    block_.resize(static_cast<size_t>(frames) * Mixer::kChannels);
    mixer_.Mix(block_.data(), static_cast<size_t>(frames));
    return block_.data();
}

void WebAudio::Advance(float seconds) {
    if (running()) {
        // The node now keeps the time, so a leftover fraction is dropped.
        mutedCarry_ = 0.0;
        return;
    }
    mutedCarry_ += static_cast<double>(seconds) * Mixer::kSampleRate;
    // Only whole frames can be mixed. At a rate of 48000, a step of 1/144 s is about 333.3 frames:
    // 333 are pulled and 0.3 is carried, so short steps do not lose time.
    auto frames = static_cast<int>(mutedCarry_);
    mutedCarry_ -= frames;
    if (frames > 0) Pull(frames);
}

void WebAudio::SetPaused(bool paused) {
    if (available_) tagalong_audio_pause(paused ? 1 : 0);
}

}  // namespace engine
