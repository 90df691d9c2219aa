#pragma once
#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

class Engine;
class SceneObject;
class ScriptVerbs;

// The centre of the on-screen rectangle of the UI object named `name`, in host
// pointer coordinates (pixels, origin top-left); none with the reason in `why`
// when it is not shown: missing, inactive, not on a canvas or its canvas disabled.
std::optional<glm::vec2> ShownUiCentre(Engine& engine, const std::string& name, std::string& why);

// Why a press at `at` (host pointer coordinates) would not reach `target` or one of
// its children, or empty when it would.
std::string PressMisses(Engine& engine, const SceneObject& target, glm::vec2 at);

// "tap NAME": a press and a release, queued for the same frame, at that centre;
// an error line (and no exit) when the object is not shown, or when the press would
// land elsewhere (it is still made then, as a finger's would be).
void RegisterUiVerbs(ScriptVerbs& verbs);

}  // namespace engine
