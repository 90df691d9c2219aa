/*
 * Lets a script tap a UI object by name instead of by coordinates. The verb finds the centre of
 * the object's rectangle, asks the raycaster what a press there would hit, reports a mismatch on
 * the console, and then queues ordinary pointer events. Positions travel in host pointer
 * coordinates and are converted to screen coordinates only for the raycast.
 */
#include "engine/host/common/ui_verbs.h"

#include "engine/core/engine.h"
#include "engine/host/common/script.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine {

std::optional<glm::vec2> ShownUiCentre(Engine& engine, const std::string& name, std::string& why) {
    SceneObject* o = engine.FindObject(name);
    const auto* rt = o ? dynamic_cast<const RectTransform*>(&o->transform()) : nullptr;
    const Canvas* canvas = o ? CanvasOf(*o) : nullptr;
    // The order matters: the later branches dereference `o` and `canvas`, which the earlier ones
    // have shown to be non-null. `why` is written only on failure and names the first obstacle
    // found.
    if (!o)
        why = "no object is named \"" + name + "\"";
    else if (!rt || !canvas)
        why = "\"" + name + "\" is not on a canvas";
    else if (!o->activeInHierarchy())
        why = "\"" + name + "\" is inactive";
    else if (!canvas->IsShown())
        why = "the canvas of \"" + name + "\" is disabled";
    else {
        auto r = rt->ScreenRectangle();
        return ScreenToPointer({r->x + r->width / 2, r->y + r->height / 2}, engine.screen);
    }
    return std::nullopt;
}

std::string PressMisses(Engine& engine, const SceneObject& target, glm::vec2 at) {
    const std::string& name = target.name();
    bool raycasters = false;
    for (const Canvas* c : CanvasesInDrawOrder(engine)) {
        const auto* r = c->object().GetComponent<GraphicRaycaster>();
        raycasters = raycasters || (r && r->enabled());
    }
    // without a raycaster nothing takes the pointer (and pointer delivery may not exist yet)
    if (!raycasters) return "no shown canvas has a raycaster to take the press";
    const Graphic* hit = engine.Service<PointerEvents>().RaycastAll(PointerToScreen(at, engine.screen));
    if (!hit) return "nothing at the centre of \"" + name + "\" takes the press";
    // Climbs from the graphic that was hit towards the root, so a label inside a button counts as
    // the button. A hit on the target's own parent does not count, because the climb never goes
    // down.
    for (const Transform* t = &hit->object().transform(); t; t = t->parent())
        if (&t->object() == &target) return "";
    const Canvas* canvas = CanvasOf(hit->object());
    return "the press at the centre of \"" + name + "\" lands on \"" + hit->object().name() + "\"" +
        (canvas ? " of the canvas \"" + canvas->object().name() + "\"" : std::string()) + " instead";
}

void RegisterUiVerbs(ScriptVerbs& verbs) {
    verbs.Register("tap", [](const std::vector<std::string>& args) -> ScriptAction {
        ExpectArgs(args, 1, 1);
        const std::string& name = args[0];
        // The object is looked up when the command runs, not when the script is read, so a tap can
        // name something created during the run.
        return [name](ScriptHost& h) {
            std::string why;
            auto at = ShownUiCentre(h.engine, name, why);
            if (!at) {
                h.engine.console.Error("tap " + name + ": " + why);
                return;
            }
            // the press goes ahead, as a finger's would, but never silently astray
            if (std::string miss = PressMisses(h.engine, *h.engine.FindObject(name), *at); !miss.empty())
                h.engine.console.Error("tap " + name + ": " + miss);
            h.engine.input.QueuePointer({PointerPhase::Press, *at});
            h.engine.input.QueuePointer({PointerPhase::Release, *at});
        };
    });
}

}  // namespace engine
