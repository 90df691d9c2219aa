#include "engine/host/common/ui_verbs.h"

#include "engine/core/engine.h"
#include "engine/host/common/script.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

std::optional<glm::vec2> ShownUiCentre(Engine& engine, const std::string& name, std::string& why) {
    SceneObject* o = engine.FindObject(name);
    const auto* rt = o ? dynamic_cast<const RectTransform*>(&o->transform()) : nullptr;
    const Canvas* canvas = o ? CanvasOf(*o) : nullptr;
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

void RegisterUiVerbs(ScriptVerbs& verbs) {
    verbs.Register("tap", [](const std::vector<std::string>& args) -> ScriptAction {
        ExpectArgs(args, 1, 1);
        std::string name = args[0];
        return [name](ScriptHost& h) {
            std::string why;
            auto at = ShownUiCentre(h.engine, name, why);
            if (!at) {
                h.engine.console.Error("tap " + name + ": " + why);
                return;
            }
            h.engine.input.QueuePointer({PointerPhase::Press, *at});
            h.engine.input.QueuePointer({PointerPhase::Release, *at});
        };
    });
}

}  // namespace engine
