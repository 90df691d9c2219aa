#pragma once
// Figures and poses by name, read through the engine's resources on first use and
// kept: a figure by its resource name (a renderer's mesh that is no primitive), a pose
// by its animator state (content/poses/STATE.json). A file that is missing or does
// not fit gets one error line naming it and the place; its figure draws as the
// fallback and its state stands still.
#include <string>
#include <unordered_map>

#include "engine/host/gl/figure.h"
#include "engine/host/gl/pose.h"

namespace engine {
class Animator;
class Engine;
}  // namespace engine

namespace engine::gl {

class FigureLibrary {
public:
    const Figure& FigureNamed(Engine& engine, const std::string& name);
    const Pose& PoseOf(Engine& engine, const std::string& state);
    // The animator's pose: its previous state faded into its current one. A disabled
    // animator's clock stands, so its figure holds still. Null: the rest pose.
    FigurePose AnimatorPose(Engine& engine, const Animator* animator);

private:
    std::unordered_map<std::string, Figure> figures_;
    std::unordered_map<std::string, Pose> poses_;
};

}  // namespace engine::gl
