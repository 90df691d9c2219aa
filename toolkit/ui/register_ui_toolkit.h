#pragma once

namespace engine {
class ComponentRegistry;
}

namespace KestrelTools {

// The toolkit's scene components.
void RegisterUiToolkitComponents(engine::ComponentRegistry& registry);

}  // namespace KestrelTools
