#pragma once
// What browser tests and tools may ask of the running game from the page:
//   Module.tagalongCommand("dump level_cur")  runs one script verb now (the
//     headless runner's verbs) and returns what it printed, which also goes to
//     the console; throws with the reason when the line is refused.
//   Module.tagalongLocate("PlayButton")  the centre of a shown UI object in CSS
//     pixels from the page's top-left corner, as {x, y}, or {why}.
#include <functional>

#include <glm/vec2.hpp>

#include "engine/host/common/script.h"

namespace engine {

class Engine;

// `toPage` turns canvas pixels into CSS pixels from the page's corner at the time of the call.
void ExposeInspector(Engine& engine, const std::function<void(ScriptVerbs&)>& addVerbs,
                     std::function<glm::vec2(glm::vec2)> toPage);

}  // namespace engine
