#pragma once

namespace engine {

class ComponentRegistry;

// Canvas, GraphicRaycaster, RectTransform (a transform type), Image, Text and
// CanvasRenderer for scene files.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
