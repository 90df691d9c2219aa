/*
 * Hit-tests one canvas by walking its draw order backwards, so the graphic drawn last wins.
 */
#include "engine/ui/graphic_raycaster.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void GraphicRaycaster::OnWake() {
    // pointer delivery exists once something can receive it
    engine().Service<PointerEvents>();
}

Graphic* GraphicRaycaster::Raycast(glm::vec2 point) const {
    const Canvas* canvas = object().GetComponent<Canvas>();
    if (!canvas) return nullptr;
    auto graphics = GraphicsInDrawOrder(*canvas);
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget) continue;
        RectTransform* rt = g->rectTransform();
        auto r = rt ? rt->ScreenRectangle() : std::nullopt;
        // The left and bottom edges count and the right and top ones do not: with x 0 and width
        // 100, 99.5 hits and 100 misses, so neighbours sharing an edge never both match.
        if (r && point.x >= r->x && point.x < r->x + r->width && point.y >= r->y && point.y < r->y + r->height)
            return g;
    }
    return nullptr;
}

}  // namespace engine
