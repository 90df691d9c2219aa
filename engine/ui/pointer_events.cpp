/*
 * Turns the frame's pointer events into handler calls on scene objects. A press raycasts the
 * canvases from the topmost down, then looks up one receiver per handler kind from the hit element
 * towards the root. Moves and the release go to the receivers stored at the press, wherever the
 * pointer is by then. The release raycasts once more to decide on a click, then drops the stored
 * references.
 */
#include "engine/ui/pointer_events.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Disabled components do not count, so the search for a receiver goes on to the parent when an
// object has only disabled handlers.
template <class H>
bool Answers(const SceneObject& o) {
    for (const auto& c : o.components())
        if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

template <class H>
Ref<SceneObject> FindReceiver(SceneObject* element) {
    for (Transform* t = element ? &element->transform() : nullptr; t; t = t->parent())
        if (Answers<H>(t->object())) return Ref<SceneObject>(&t->object());
    return nullptr;
}

// Handlers may destroy or add components: work on references taken first.
template <class H, class Fn>
void Send(const Ref<SceneObject>& receiver, Fn call) {
    SceneObject* o = receiver.get();
    // The receiver was chosen at the press and may have been destroyed in an earlier event of the
    // gesture.
    if (!o || o->destroyed()) return;
    std::vector<Ref<Component>> targets;
    for (const auto& c : o->components())
        if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    for (auto& ref : targets)
        if (Component* c = ref.get(); c && c->IsActiveAndEnabled()) call(*dynamic_cast<H*>(c));
}

}  // namespace

PointerEvents::PointerEvents(Engine& engine) : engine_(engine) {
    // The hook keeps `this`, so the object must stay at its address while the engine runs its
    // phases.
    engine.AddPhaseHook(FramePhase::Input, [this] { Deliver(); });
}

Graphic* PointerEvents::RaycastAll(glm::vec2 point) const {
    auto canvases = CanvasesInDrawOrder(engine_);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        auto* raycaster = (*it)->object().GetComponent<GraphicRaycaster>();
        if (!raycaster || !raycaster->enabled()) continue;
        if (Graphic* g = raycaster->Raycast(point)) return g;
    }
    return nullptr;
}

void PointerEvents::Deliver() {
    for (const PointerEvent& e : engine_.input.pointerEvents()) {
        PointerEventData data;
        data.position = PointerToScreen(e.position, engine_.screen);
        data.delta = e.phase == PointerPhase::Press ? glm::vec2(0.0f) : data.position - last_;
        // Updated on unheld moves too, so the first drag's delta counts from the press and not
        // from an older position.
        last_ = data.position;
        switch (e.phase) {
            case PointerPhase::Press: {
                held_ = true;
                Graphic* hit = RaycastAll(data.position);
                SceneObject* element = hit ? &hit->object() : nullptr;
                element_ = element;
                press_ = FindReceiver<PointerPressHandler>(element);
                release_ = FindReceiver<PointerReleaseHandler>(element);
                click_ = FindReceiver<PointerClickHandler>(element);
                drag_ = FindReceiver<PointerDragHandler>(element);
                data.pressed = element_;
                Send<PointerPressHandler>(press_, [&](PointerPressHandler& h) { h.OnPointerPress(data); });
                break;
            }
            case PointerPhase::Move:
                // Without a press there is no gesture, so hovering reaches no handler.
                if (!held_) break;
                data.pressed = element_;
                Send<PointerDragHandler>(drag_, [&](PointerDragHandler& h) { h.OnPointerDrag(data); });
                break;
            case PointerPhase::Release: {
                if (!held_) break;
                held_ = false;
                data.pressed = element_;
                // Sent before the click test, so what the release handler changes in the UI
                // already counts in the raycast below.
                Send<PointerReleaseHandler>(release_, [&](PointerReleaseHandler& h) { h.OnPointerRelease(data); });
                Graphic* hit = RaycastAll(data.position);
                Ref<SceneObject> over = FindReceiver<PointerClickHandler>(hit ? &hit->object() : nullptr);
                // Receivers are compared, not elements: pressing a button's label and releasing on
                // its background still clicks. Testing `click_` first keeps two nulls from
                // matching.
                if (click_ && over == click_)
                    Send<PointerClickHandler>(click_, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
                element_ = press_ = release_ = click_ = drag_ = nullptr;
                break;
            }
        }
    }
}

}  // namespace engine
