#pragma once
#include <glm/vec4.hpp>

#include "engine/core/component.h"

namespace engine {

class RectTransform;

// Something a canvas draws in its object's rectangle.
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;  // whether it can be hit by the pointer

    template <class F>
    static void SceneFields(F& field) {
        field("color", &Graphic::color);
        field("raycastTarget", &Graphic::raycastTarget);
    }

    // `color` times the canvas renderer's colour and alpha on the same object.
    glm::vec4 drawColor() const;
    // Null when the object's transform is not a rectangle transform.
    RectTransform* rectTransform() const;
};

}  // namespace engine
