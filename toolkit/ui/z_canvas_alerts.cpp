/*
 * Shows alert records on one persistent canvas. Waking binds the event, hides the canvas and
 * records how the label and backdrop were made; each alert then starts from those recorded values,
 * overrides what its record sets, and replaces the running animation queue. The queue's last step
 * switches the canvas off again.
 */
#include "toolkit/ui/z_canvas_alerts.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "toolkit/core/handler.h"
#include "toolkit/core/toolkit_names.h"
#include "toolkit/ui/game_links.h"
#include "toolkit/ui/own_element.h"

namespace KestrelTools::Utils {

using Core::EZ;

void ZCanvasAlerts::OnWake() {
    _canvas = OwnElement<engine::Canvas>(*this, "a Canvas");
    engine().MarkPersistent(object());
    GameLinks::Of(engine()).Event().BindGlobal(Events::kShowAlert,
                                               Core::Handler<AlertParams>::Of<&ZCanvasAlerts::InvokeMessage>(this));
    if (_canvas) {
        _canvas->SetEnabled(false);
        _canvas->sortingOrder = kSortingOrder;
    }
    if (!label) engine().console.Error(ToString() + ": needs its label set", &object());
    // Read before any alert can change the label, since InvokeMessage overwrites the size and
    // falls back to this one.
    if (label) _fontSize = label->fontSize;
    engine::Transform* placed = backdrop ? &backdrop->transform() : label ? &label->transform() : nullptr;
    _placed = dynamic_cast<engine::RectTransform*>(placed);
    if (_placed) {
        _home = _placed->anchoredPosition;
        _homeAnchorMin = _placed->anchorMin;
        _homeAnchorMax = _placed->anchorMax;
        _homeSize = _placed->sizeDelta;
    }
    // The made alpha is kept as the fade's upper limit before the backdrop is cleared; in the
    // opposite order the limit would be 0 and the backdrop would never show.
    if (backdrop) {
        _backdropAlpha = backdrop->color.a;
        backdrop->color.a = 0.0f;
    }
}

void ZCanvasAlerts::InvokeMessage(const AlertParams& alert) {
    // Without a label the whole alert is dropped, its onHide included.
    if (!label) return;
    label->text = alert.text;
    label->fontSize = alert.fontSize.value_or(_fontSize);
    if (_canvas) _canvas->SetEnabled(true);
    // Every property is set on each alert, from the record or from the made layout, so nothing
    // carries over from the alert before.
    if (_placed) {
        _placed->anchoredPosition = alert.position.value_or(_home);
        const glm::vec2 top{0.5f, 1.0f};
        _placed->anchorMin = alert.size ? (alert.fromTop ? top : glm::vec2(0.5f)) : _homeAnchorMin;
        _placed->anchorMax = alert.size ? (alert.fromTop ? top : glm::vec2(0.5f)) : _homeAnchorMax;
        // Without a size the made horizontal anchors stay, and only the vertical ones move to the
        // top edge.
        if (!alert.size && alert.fromTop) _placed->anchorMin.y = _placed->anchorMax.y = 1.0f;
        _placed->sizeDelta = alert.size.value_or(_homeSize);
    }
    const glm::vec4 transparent(1.0f, 1.0f, 1.0f, 0.0f);
    if (ez) ez->Kill();  // the earlier alert stops where it is, without its completion action

    engine::Ref<engine::Text> text = label;
    engine::Ref<engine::Image> back = backdrop;
    engine::Ref<engine::Canvas> canvas = _canvas;
    const glm::vec4 colour = alert.color;
    const float backAlpha = _backdropAlpha;
    // The scale takes s unclamped, so the overshoot of BackOut past 1 shows as a pop, while colour
    // and backdrop alpha use the clamped value and stay within their limits.
    auto apply = [text, back, transparent, colour, backAlpha](float s) {
        if (!text) return;
        const float shown = std::clamp(s, 0.0f, 1.0f);
        text->transform().localScale = glm::vec3(s);
        text->color = glm::mix(transparent, colour, shown);
        if (back) back->color.a = backAlpha * shown;
    };
    auto onHide = alert.onHide;
    // For a time of 2 the steps last 0.5, 1 and 0.5. The last one runs the curve backwards: t = 0
    // gives full size, t = 0.5 gives QuadIn(0.5) = 0.25, and t = 1 gives 0.
    ez = EZ::SpawnGlobal()
             ->Add(alert.time * 0.25f, [apply](float t) { apply(EZ::BackOut(t)); })
             ->Wait(alert.time * 0.5f)
             ->Add(alert.time * 0.25f, [apply](float t) { apply(EZ::QuadIn(1.0f - t)); })
             ->Add([onHide, canvas] {
                 if (onHide) onHide();
                 if (canvas) canvas->SetEnabled(false);
             });
}

}  // namespace KestrelTools::Utils
