/*
 * Builds canvases in code and turns the pointer events that reach their elements into text lines a
 * test can compare. AddCanvas makes the root object, AddElement hangs images below it, and their
 * recorders append to a vector the caller passes in, so elements given the same vector log in
 * order of delivery. The vector must outlive the last event, since a recorder holds only a raw
 * pointer to it.
 */
#pragma once
// Small canvases for the pointer tests: full-screen elements that record what reaches them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine::testing {

class Recorder : public Component,
                 public PointerPressHandler,
                 public PointerReleaseHandler,
                 public PointerClickHandler,
                 public PointerDragHandler {
    ENGINE_COMPONENT("Tests.Recorder")
public:
    // Has to be set before the first event arrives, because Note uses it unchecked.
    std::vector<std::string>* log = nullptr;
    void OnPointerPress(const PointerEventData&) override { Note("press"); }
    void OnPointerRelease(const PointerEventData& e) override { Note("release", e.delta); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }
    void OnPointerDrag(const PointerEventData& e) override { Note("drag", e.delta); }

private:
    void Note(const std::string& what) { log->push_back(object().name() + " " + what); }
    void Note(const std::string& what, glm::vec2 d) {
        // The casts cut toward zero: a delta of (3.7, -0.5) is logged as "3,0".
        log->push_back(object().name() + " " + what + " " + std::to_string(static_cast<int>(d.x)) + "," +
                       std::to_string(static_cast<int>(d.y)));
    }
};

inline Canvas& AddCanvas(Engine& engine, const std::string& name, int sortingOrder, bool raycaster = true) {
    SceneObject& o = engine.CreateObject(name, std::make_unique<RectTransform>(), nullptr);
    Canvas& c = o.AddComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    if (raycaster) o.AddComponent<GraphicRaycaster>();
    return c;
}

// An image from `aMin` to `aMax` of its parent, with a recorder writing to `log` (when given).
inline SceneObject& AddElement(Engine& engine, Transform& parent, const std::string& name,
                               std::vector<std::string>* log, glm::vec2 aMin = {0, 0}, glm::vec2 aMax = {1, 1}) {
    SceneObject& o = engine.CreateObject(name, std::make_unique<RectTransform>(), &parent);
    // The downcast holds because the object was created with a RectTransform just above.
    auto& rt = static_cast<RectTransform&>(o.transform());
    rt.anchorMin = aMin;
    rt.anchorMax = aMax;
    rt.sizeDelta = {0, 0};
    o.AddComponent<Image>();
    if (log) o.AddComponent<Recorder>().log = log;
    return o;
}

}  // namespace engine::testing
