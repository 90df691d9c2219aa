#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Tagalong {

// The level editor's scene components.
void RegisterEditorComponents(engine::ComponentRegistry& registry);

}  // namespace Tagalong
