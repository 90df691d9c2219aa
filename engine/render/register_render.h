#pragma once

namespace engine {

class ComponentRegistry;

// Renderers, cameras, animators and particle systems, with their editor fields.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
