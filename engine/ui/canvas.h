#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace engine {

class Graphic;

enum class RenderMode { ScreenSpaceOverlay };

// The root of a user interface drawn over the screen. A canvas lays its
// children out in canvas units; `scaleFactor` turns them into pixels.
class Canvas : public Component {
    ENGINE_COMPONENT("Engine.Canvas")
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;  // higher is drawn on top and receives pointers first
    // The screen size the layout was made for; zero means one canvas unit per pixel.
    glm::vec2 referenceResolution{0.0f};
    // 0 scales with the width, 1 with the height, in between a logarithmic blend.
    float matchWidthOrHeight = 0.0f;
    // Instead, the whole reference resolution on every screen: the smaller of the two
    // scales, so a layout made for a phone fits a squarer tablet with room to spare.
    bool fitWhole = false;

    template <class F>
    static void SceneFields(F& field) {
        field("renderMode", &Canvas::renderMode);
        field("sortingOrder", &Canvas::sortingOrder);
        field("referenceResolution", &Canvas::referenceResolution);
        field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
        field("fitWhole", &Canvas::fitWhole);
    }

    // Pixels per canvas unit on the current screen. A nested canvas uses its root's.
    float scaleFactor() const;
    // The screen in canvas units.
    glm::vec2 size() const;
    // The closest canvas above this one, or null for a root canvas.
    Canvas* parentCanvas() const;
    Canvas& rootCanvas();
    // Active and enabled, and so is every canvas around it.
    bool IsShown() const;
};

// The canvas whose layout and drawing `object` belongs to (its own or the closest above).
Canvas* CanvasOf(const SceneObject& object);

// Shown canvases back to front: by sorting order, equal orders in creation order.
std::vector<Canvas*> CanvasesInDrawOrder(Engine& engine);
// The active, enabled graphics of one canvas in drawing order (parents before
// children, siblings in order); graphics of nested canvases are theirs.
std::vector<Graphic*> GraphicsInDrawOrder(const Canvas& canvas);

}  // namespace engine
