#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Tagalong {

// The components of the game's feel: effects, sounds, hints and the player's switches.
void RegisterFeelComponents(engine::ComponentRegistry& registry);

}  // namespace Tagalong
