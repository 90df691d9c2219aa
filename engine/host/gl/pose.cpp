/*
 * Reads a figure's motion from JSON and evaluates it at a given time. ReadPose sends each member
 * through ReadWave, which checks it and yields a Wave; Pose::At later samples the three waves into
 * a FigurePose, and Blend mixes two such poses.
 */
#include "engine/host/gl/pose.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace engine::gl {

namespace {

struct WaveFields {
    float base = 0.0f, amplitude = 0.0f, period = 1.0f;
    std::string wave;
    template <class S, class V>
    static void Fields(S& self, V&& field) {
        field("base", self.base);
        field("wave", self.wave);
        field("amplitude", self.amplitude);
        field("period", self.period);
    }
};

Wave ReadWave(const Json& j, float base, LoadContext& ctx, const std::string& place) {
    WaveFields f;
    // Set before reading, so a file without "base" keeps the caller's default: 1 for squash, 0 for
    // the others.
    f.base = base;
    FieldIO<WaveFields>::Read(j, f, ctx, place);
    Wave w{f.base, WaveShape::None, f.amplitude, f.period};
    if (f.wave == "sine")
        w.shape = WaveShape::Sine;
    else if (f.wave == "cosine")
        w.shape = WaveShape::Cosine;
    else if (f.wave == "hop")
        w.shape = WaveShape::Hop;
    else if (j.contains("wave"))
        ctx.Fail(place + ".wave", "expected \"sine\", \"cosine\" or \"hop\"");
    // a period of 0 would make every pose of the state not a number
    if (w.shape != WaveShape::None && !(w.period > 0.0f)) ctx.Fail(place + ".period", "expected seconds above 0");
    return w;
}

}  // namespace

float Wave::At(float t) const {
    switch (shape) {
        case WaveShape::None:
            return base;
        case WaveShape::Sine:
            return base + amplitude * std::sin(glm::two_pi<float>() * t / period);
        case WaveShape::Cosine:
            return base + amplitude * std::cos(glm::two_pi<float>() * t / period);
        case WaveShape::Hop:
            // Half a turn per period, since the absolute value repeats twice as often as the sine:
            // with period 4 the top is at t = 2 and the landing at t = 4.
            return base + amplitude * std::fabs(std::sin(glm::pi<float>() * t / period));
    }
    return base;
}

FigurePose Pose::At(float t) const { return {lift.At(t), glm::radians(lean.At(t)), squash.At(t)}; }

Pose ReadPose(const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("", "expected an object with \"lift\", \"lean\" or \"squash\"");
    Pose pose;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "lift")
            pose.lift = ReadWave(*it, 0.0f, ctx, "lift");
        else if (it.key() == "lean")
            pose.lean = ReadWave(*it, 0.0f, ctx, "lean");
        else if (it.key() == "squash")
            pose.squash = ReadWave(*it, 1.0f, ctx, "squash");
        else
            ctx.Fail(it.key(), "unknown field \"" + it.key() + "\"");
    }
    return pose;
}

FigurePose Blend(const FigurePose& a, const FigurePose& b, float w) {
    // Weights outside 0 to 1 stop at an end pose instead of overshooting it.
    w = std::clamp(w, 0.0f, 1.0f);
    return {a.lift + (b.lift - a.lift) * w, a.lean + (b.lean - a.lean) * w, a.squash + (b.squash - a.squash) * w};
}

}  // namespace engine::gl
