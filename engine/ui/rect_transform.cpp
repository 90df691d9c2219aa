#include "engine/ui/rect_transform.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

// A rectangle in a local frame, and how that frame maps to canvas units.
struct Placement {
    glm::vec2 origin{0.0f};  // the frame's origin in canvas units
    glm::vec2 scale{1.0f};   // canvas units per local unit
    glm::vec2 min{0.0f};     // the rectangle in the local frame
    glm::vec2 size{0.0f};
};

std::optional<Placement> Place(const Transform& t) {
    const SceneObject& o = t.object();
    if (const Canvas* c = o.GetComponent<Canvas>(); c && !c->parentCanvas()) {
        Placement root;
        root.size = c->size();
        return root;
    }
    if (!t.parent()) return std::nullopt;
    auto parent = Place(*t.parent());
    const auto* rt = dynamic_cast<const RectTransform*>(&t);
    if (!parent || !rt) return parent;  // a plain transform spans its parent's rectangle

    glm::vec2 lo = parent->min + rt->anchorMin * parent->size;
    glm::vec2 hi = parent->min + rt->anchorMax * parent->size;
    glm::vec2 size = hi - lo + rt->sizeDelta;
    glm::vec2 pivotPoint = lo + (hi - lo) * rt->pivot + rt->anchoredPosition;
    Placement p;
    p.origin = parent->origin + parent->scale * pivotPoint;
    p.scale = parent->scale * glm::vec2(rt->localScale);
    p.min = -rt->pivot * size;
    p.size = size;
    return p;
}

}  // namespace

std::optional<ScreenRect> RectTransform::CanvasRectangle() const {
    auto p = Place(*this);
    if (!p) return std::nullopt;
    glm::vec2 a = p->origin + p->scale * p->min;
    glm::vec2 b = p->origin + p->scale * (p->min + p->size);
    glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);  // a negative scale mirrors
    return ScreenRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::optional<ScreenRect> RectTransform::ScreenRectangle() const {
    auto r = CanvasRectangle();
    if (!r) return std::nullopt;
    float s = CanvasOf(object())->scaleFactor();
    return ScreenRect{r->x * s, r->y * s, r->width * s, r->height * s};
}

glm::vec2 PointerToScreen(glm::vec2 topLeft, const Screen& screen) {
    return {topLeft.x, static_cast<float>(screen.height) - topLeft.y};
}

glm::vec2 ScreenToPointer(glm::vec2 bottomLeft, const Screen& screen) {
    return {bottomLeft.x, static_cast<float>(screen.height) - bottomLeft.y};
}

}  // namespace engine
