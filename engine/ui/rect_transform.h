#pragma once
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/screen.h"
#include "engine/core/transform.h"

namespace engine {

class Canvas;

// A transform laid out as a rectangle inside its parent's rectangle.
// Anchors are fractions of the parent's width and height from its bottom-left
// corner; the pivot is a fraction of this rectangle's own size. Positions and
// sizes are in canvas units, y pointing up. Only the x and y of localScale
// apply (about the pivot, to the whole subtree); rotation is not used.
class RectTransform : public Transform {
    ENGINE_COMPONENT("Engine.RectTransform")
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 anchoredPosition{0.0f};  // the pivot's offset from the anchors' reference point
    glm::vec2 sizeDelta{100.0f};       // size beyond the span of the anchors
    glm::vec2 pivot{0.5f};

    template <class F>
    static void SceneFields(F& field) {
        Transform::SceneFields(field);
        field("anchorMin", &RectTransform::anchorMin);
        field("anchorMax", &RectTransform::anchorMax);
        field("anchoredPosition", &RectTransform::anchoredPosition);
        field("sizeDelta", &RectTransform::sizeDelta);
        field("pivot", &RectTransform::pivot);
    }

    // The rectangle in the canvas's units, origin at the canvas's bottom-left;
    // none when no canvas is above (or on) this object.
    std::optional<ScreenRect> CanvasRectangle() const;
    // The same rectangle in screen pixels, origin at the screen's bottom-left.
    std::optional<ScreenRect> ScreenRectangle() const;
};

// A pointer position (pixels, origin top-left, as hosts report it) in UI terms
// (pixels, origin bottom-left), and back.
glm::vec2 PointerToScreen(glm::vec2 topLeft, const Screen& screen);
glm::vec2 ScreenToPointer(glm::vec2 bottomLeft, const Screen& screen);

}  // namespace engine
