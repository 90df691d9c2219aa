/*
 * Derives a graphic's final tint and its rectangle from the components on its own object.
 */
#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/rect_transform.h"

namespace engine {

glm::vec4 Graphic::drawColor() const {
    glm::vec4 c = color;
    if (const auto* r = object().GetComponent<CanvasRenderer>()) {
        c *= r->color;
        // Alpha is scaled a second time: 0.5 in the renderer's color and 0.5 here leave a quarter.
        c.a *= r->alpha;
    }
    return c;
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

}  // namespace engine
