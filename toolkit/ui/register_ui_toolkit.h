#pragma once
#include "toolkit/ui/game_links.h"

namespace engine {
class ComponentRegistry;
}

namespace KestrelTools {

// The toolkit's scene components with their editor fields, and the game objects they reach.
void RegisterUiToolkitComponents(engine::ComponentRegistry& registry, GameLinks links);

}  // namespace KestrelTools
