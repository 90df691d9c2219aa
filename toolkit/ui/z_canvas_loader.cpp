/*
 * Fades a persistent loading canvas by a bool in the data store. Waking binds to the key and
 * collects the renderers; each change of state then kills the running fade and starts another from
 * whatever alpha the renderers have reached.
 */
#include "toolkit/ui/z_canvas_loader.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/graphic_raycaster.h"
#include "toolkit/core/handler.h"
#include "toolkit/core/toolkit_names.h"
#include "toolkit/ui/game_links.h"
#include "toolkit/ui/own_element.h"

namespace KestrelTools::Utils {

using Core::EZ;

void ZCanvasLoader::OnWake() {
    engine().MarkPersistent(object());
    _canvas = OwnElement<engine::Canvas>(*this, "a Canvas");
    if (_canvas) _canvas->sortingOrder = kSortingOrder;
    GameLinks::Of(engine()).Data().BindGlobal(Keys::kLoaderVisible,
                                              Core::Handler<bool>::Of<&ZCanvasLoader::SetVisible>(this));
    // Collected once, so renderers added below this object later take no part in the fade.
    for (auto* r : object().GetComponentsInChildren<engine::CanvasRenderer>()) items.emplace_back(r);
}

void ZCanvasLoader::SetVisible(bool) {
    // The argument is ignored: the store's current value decides, and a missing one counts as
    // false.
    const bool value = GameLinks::Of(engine()).Data().Get(Keys::kLoaderVisible, false);
    if (value == curstate) return;
    curstate = value;
    // Killing a fade-out also drops its closing step, which would otherwise switch the canvas off
    // after a new show.
    if (ez) ez->Kill();
    if (_canvas) _canvas->SetEnabled(true);
    object().SetActive(true);
    // while it fades out the game below already takes presses
    if (auto* raycaster = object().GetComponent<engine::GraphicRaycaster>()) raycaster->SetEnabled(value);

    const float target = value ? 1.0f : 0.0f;
    auto renderers = items;
    ez = EZ::SpawnGlobal()->Add(kFade, [renderers, target](float t) {
        // each call covers the fraction t of what is left, ending exactly on the target
        const float k = std::clamp(t, 0.0f, 1.0f);
        // Fading out from 1, a call with t = 0.5 gives 0.5 and a second one gives 0.25; t = 1 then
        // sets 0 without rounding error.
        for (const auto& r : renderers)
            if (r) r->alpha = k >= 1.0f ? target : r->alpha + (target - r->alpha) * k;
    });
    if (!value) {
        engine::Ref<engine::Canvas> canvas = _canvas;
        ez->Add([canvas] {
            if (canvas) canvas->SetEnabled(false);
        });
    }
}

}  // namespace KestrelTools::Utils
