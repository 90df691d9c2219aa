/*
 * Works out how canvases nest, scale and stack. Nesting is found by walking up the transform tree
 * on each call, so scale and visibility follow the hierarchy as it stands. Drawing order comes in
 * two steps: CanvasesInDrawOrder picks and sorts the shown canvases, and GraphicsInDrawOrder lists
 * the graphics of one of them.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"

namespace engine {

Canvas* Canvas::parentCanvas() const {
    // Starts at the parent, since a search from this object would find this canvas itself.
    Transform* up = transform().parent();
    return up ? up->object().GetComponentInParent<Canvas>() : nullptr;
}

Canvas& Canvas::rootCanvas() {
    Canvas* c = this;
    while (Canvas* up = c->parentCanvas()) c = up;
    return *c;
}

float Canvas::scaleFactor() const {
    if (Canvas* up = parentCanvas()) return up->scaleFactor();
    const Screen& s = object().engine().screen;
    // Keeps zero out of the logarithms below and out of the division in size().
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || s.width <= 0 || s.height <= 0) return 1.0f;
    float w = std::log2(static_cast<float>(s.width) / referenceResolution.x);
    float h = std::log2(static_cast<float>(s.height) / referenceResolution.y);
    if (fitWhole) return std::exp2(std::min(w, h));
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms lets opposite ratios cancel: twice the reference width and half its
    // height give w = 1 and h = -1, so m = 0.5 yields a factor of 1.
    return std::exp2(w + (h - w) * m);
}

glm::vec2 Canvas::size() const {
    const Screen& s = object().engine().screen;
    return glm::vec2(static_cast<float>(s.width), static_cast<float>(s.height)) / scaleFactor();
}

bool Canvas::IsShown() const {
    for (const Canvas* c = this; c; c = c->parentCanvas())
        if (!c->IsActiveAndEnabled()) return false;
    return true;
}

Canvas* CanvasOf(const SceneObject& object) { return object.GetComponentInParent<Canvas>(); }

std::vector<Canvas*> CanvasesInDrawOrder(Engine& engine) {
    std::vector<Canvas*> out;
    for (SceneObject* root : engine.roots())
        for (Canvas* c : root->GetComponentsInChildren<Canvas>())
            if (c->IsShown()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->serial() < b->serial();
    });
    return out;
}

namespace {
void CollectGraphics(const SceneObject& o, const Canvas& canvas, std::vector<Graphic*>& out) {
    if (!o.activeInHierarchy()) return;
    Canvas* own = o.GetComponent<Canvas>();
    // A nested canvas ends the descent; the comparison lets the starting canvas's own object
    // through.
    if (own && own != &canvas) return;
    for (Graphic* g : o.GetComponents<Graphic>())
        if (g->enabled()) out.push_back(g);
    for (Transform* child : o.transform().children()) CollectGraphics(child->object(), canvas, out);
}
}  // namespace

std::vector<Graphic*> GraphicsInDrawOrder(const Canvas& canvas) {
    std::vector<Graphic*> out;
    CollectGraphics(canvas.object(), canvas, out);
    return out;
}

}  // namespace engine
