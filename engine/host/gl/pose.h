#pragma once
// Procedural motion for figures: what an animator's states look like, posed
// from its state names, times in state and blend weight.
#include <string_view>

namespace engine {
class Animator;
}

namespace engine::gl {

struct FigurePose {
    float lift = 0.0f;    // world units above the feet's rest
    float lean = 0.0f;    // radians, the top tipping forward (+z)
    float squash = 1.0f;  // height factor; width follows so the volume stays
};

// One state at `seconds` into it: "Idle" breathes, "Walk" and "Run" bounce and
// lean forward; any other state stands still.
FigurePose StatePose(std::string_view state, float seconds);
FigurePose Blend(const FigurePose& from, const FigurePose& to, float weight);
// The animator's pose: its previous state faded into its current one. A disabled
// animator's clock stands, so its figure holds still. Null: the rest pose.
FigurePose AnimatorPose(const Animator* animator);

}  // namespace engine::gl
