#pragma once
// Motion for figures as pose files describe it (JSON), one file per animator state:
//   {"lift": wave, "lean": wave, "squash": wave}, every member optional, where
//   wave = {"base": B, "wave": "sine" | "cosine" | "hop", "amplitude": A, "period": P}
// is B + A × the wave over P seconds a cycle (a hop is the rectified sine: 0 at each
// landing, 1 at the top), or B alone without a wave. Lift is in world units above the
// feet's rest, lean in degrees of the top tipping forward (+z), squash the height
// factor (the width follows so the volume stays); their bases default to 0, 0 and 1.
#include "engine/core/field_io.h"

namespace engine::gl {

struct FigurePose {
    float lift = 0.0f;    // world units
    float lean = 0.0f;    // radians
    float squash = 1.0f;  // height factor
};

enum class WaveShape { None, Sine, Cosine, Hop };

struct Wave {
    float base = 0.0f;
    WaveShape shape = WaveShape::None;
    float amplitude = 0.0f;
    float period = 1.0f;  // seconds

    float At(float seconds) const;
};

// A state's motion; the default stands still.
struct Pose {
    Wave lift, lean, squash{1.0f};

    FigurePose At(float seconds) const;
};

// A pose file's contents; throws ContentError naming the place that does not fit.
Pose ReadPose(const Json& j, LoadContext& ctx);

FigurePose Blend(const FigurePose& from, const FigurePose& to, float weight);

}  // namespace engine::gl
