#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Tagalong {

// The gameplay's components, with their editor fields.
void RegisterLevelComponents(engine::ComponentRegistry& registry);

}  // namespace Tagalong
