#pragma once
#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

class Engine;
class SceneObject;
class ScriptVerbs;

struct ShownUi {
    SceneObject* object;
    glm::vec2 centre;  // of its on-screen rectangle, in host pointer coordinates (pixels, origin top-left)
};

// The UI object named `name` that a finger would press: of those of that name that are
// shown, the one a press at its centre reaches (a screen over another may hold a button
// of the same name, the map's SHOP over the lobby's), else the first shown. None, with
// the reason in `why`, when none is shown: missing, inactive, not on a canvas or its
// canvas disabled.
std::optional<ShownUi> FindShownUi(Engine& engine, const std::string& name, std::string& why);
// Its centre alone.
std::optional<glm::vec2> ShownUiCentre(Engine& engine, const std::string& name, std::string& why);

// Why a press at `at` (host pointer coordinates) would not reach `target` or one of
// its children, or empty when it would.
std::string PressMisses(Engine& engine, const SceneObject& target, glm::vec2 at);

// "tap NAME": a press and a release, queued for the same frame, at that centre;
// an error line (and no exit) when the object is not shown, or when the press would
// land elsewhere (it is still made then, as a finger's would be).
void RegisterUiVerbs(ScriptVerbs& verbs);

}  // namespace engine
