#pragma once
#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

class Engine;
class ScriptVerbs;

// The centre of the on-screen rectangle of the UI object named `name`, in host
// pointer coordinates (pixels, origin top-left); none with the reason in `why`
// when it is not shown: missing, inactive, not on a canvas or its canvas disabled.
std::optional<glm::vec2> ShownUiCentre(Engine& engine, const std::string& name, std::string& why);

// "tap NAME": a press and a release, queued for the same frame, at that centre;
// an error line (and no exit) when the object is not shown.
void RegisterUiVerbs(ScriptVerbs& verbs);

}  // namespace engine
