#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Tagalong {

// The game's own screen components: the level map and the result's stars.
void RegisterScreenComponents(engine::ComponentRegistry& registry);

}  // namespace Tagalong
