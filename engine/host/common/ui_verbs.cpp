/*
 * Turns an object's name into a press on the screen for scripts. FindShownUi collects the objects
 * of that name, asks CentreIfShown for the point to press or the reason there is none, and prefers
 * an object whose centre PressMisses finds reachable by the pointer raycast. The "tap" verb runs
 * that search when its action runs, checks the chosen object once more, and queues the press and
 * release on the engine's input. Points travel in pointer coordinates and are turned back to
 * screen ones for the raycast.
 */
#include "engine/host/common/ui_verbs.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/host/common/script.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Every object named `name`, in the order FindObject meets them.
std::vector<SceneObject*> ObjectsNamed(const Engine& engine, const std::string& name) {
    std::vector<SceneObject*> found;
    for (SceneObject* r : engine.roots()) {
        // An explicit stack gives a depth-first walk, parents before children. Children are pushed
        // last to first so that they pop in order: for kids A, B the stack holds B, A and A comes
        // off first. A destroyed object is left out, yet its children are still visited.
        std::vector<SceneObject*> stack{r};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            if (o->name() == name && !o->destroyed()) found.push_back(o);
            const auto& kids = o->transform().children();
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->object());
        }
    }
    return found;
}

// Its centre in pointer coordinates when `o` is shown, else why not.
std::optional<glm::vec2> CentreIfShown(Engine& engine, const SceneObject& o, std::string& why) {
    const std::string& name = o.name();
    const auto* rt = dynamic_cast<const RectTransform*>(&o.transform());
    const Canvas* canvas = CanvasOf(o);
    // The canvas test comes first because IsShown below goes through that pointer.
    if (!rt || !canvas)
        why = "\"" + name + "\" is not on a canvas";
    else if (!o.activeInHierarchy())
        why = "\"" + name + "\" is inactive";
    else if (!canvas->IsShown())
        why = "the canvas of \"" + name + "\" is disabled";
    else {
        auto r = rt->ScreenRectangle();
        return ScreenToPointer({r->x + r->width / 2, r->y + r->height / 2}, engine.screen);
    }
    return std::nullopt;
}

}  // namespace

std::optional<ShownUi> FindShownUi(Engine& engine, const std::string& name, std::string& why) {
    const std::vector<SceneObject*> named = ObjectsNamed(engine, name);
    if (named.empty()) {
        why = "no object is named \"" + name + "\"";
        return std::nullopt;
    }
    std::optional<ShownUi> first;
    std::string firstWhy;
    for (SceneObject* o : named) {
        std::string whyNot;
        const auto at = CentreIfShown(engine, *o, whyNot);
        if (!at) {
            // CentreIfShown gives a non-empty reason with each refusal, so empty means none kept
            // yet; the first object's reason is the one reported.
            if (firstWhy.empty()) firstWhy = whyNot;
            continue;
        }
        if (PressMisses(engine, *o, *at).empty()) return ShownUi{o, *at};
        // Shown, but a press would miss it: kept as a fallback while later namesakes are tried, so
        // a caller that cares must ask PressMisses itself.
        if (!first) first = ShownUi{o, *at};
    }
    if (!first) why = firstWhy;
    return first;
}

std::optional<glm::vec2> ShownUiCentre(Engine& engine, const std::string& name, std::string& why) {
    const auto shown = FindShownUi(engine, name, why);
    return shown ? std::optional<glm::vec2>(shown->centre) : std::nullopt;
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
    // Climbs from the graphic hit to its root, so a hit on a label inside a button counts as the
    // button, while a hit on the target's parent does not.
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
        // Copies the name, since the action runs later, when `args` may be gone.
        return [name](ScriptHost& h) {
            std::string why;
            const auto shown = FindShownUi(h.engine, name, why);
            if (!shown) {
                h.engine.console.Error("tap " + name + ": " + why);
                return;
            }
            // the press goes ahead, as a finger's would, but never silently astray
            if (std::string miss = PressMisses(h.engine, *shown->object, shown->centre); !miss.empty())
                h.engine.console.Error("tap " + name + ": " + miss);
            h.engine.input.QueuePointer({PointerPhase::Press, shown->centre});
            h.engine.input.QueuePointer({PointerPhase::Release, shown->centre});
        };
    });
}

}  // namespace engine
