#include "engine/host/gl/figure_library.h"

#include "engine/core/engine.h"
#include "engine/core/scene_file.h"
#include "engine/render/animator.h"

namespace engine::gl {

namespace {

// The asset `name` read by `read`, or `fallback` with an error line saying what is drawn instead.
template <class A, class Read>
A Load(Engine& engine, const std::string& name, const char* kind, Read read, const A& fallback, const char* instead) {
    const std::string file = engine.resources.DisplayPath(name, ".json");
    try {
        const auto text = engine.resources.LoadText(name, ".json");
        // Thrown inside the try so that a missing file takes the same path as a malformed one.
        if (!text) throw ContentError(file, "", std::string(kind) + " not found");
        LoadContext ctx{engine, file, {}, {}};
        return read(ParseContentJson(*text, file), ctx);
    } catch (const ContentError& e) {
        engine.console.Error(std::string(e.what()) + "; " + instead);
        return fallback;
    }
}

}  // namespace

const Figure& FigureLibrary::FigureNamed(Engine& engine, const std::string& name) {
    auto it = figures_.find(name);
    if (it == figures_.end())
        it = figures_.emplace(name, Load(engine, name, "figure", &ReadFigure, FallbackFigure(), "drawn as a capsule"))
                 .first;
    // References into an unordered_map survive later insertions, so the result stays good as more
    // figures load.
    return it->second;
}

const Pose& FigureLibrary::PoseOf(Engine& engine, const std::string& state) {
    auto it = poses_.find(state);
    if (it == poses_.end())
        it = poses_.emplace(state, Load(engine, "poses/" + state, "pose", &ReadPose, Pose{}, "the state stands still"))
                 .first;
    return it->second;
}

FigurePose FigureLibrary::AnimatorPose(Engine& engine, const Animator* a) {
    if (!a) return {};
    const FigurePose current = PoseOf(engine, a->currentState()).At(a->currentTime());
    // Outside a transition the previous state is not looked up, so its pose file is not loaded for
    // nothing.
    if (!a->inTransition()) return current;
    return Blend(PoseOf(engine, a->previousState()).At(a->previousTime()), current, a->blendWeight());
}

}  // namespace engine::gl
