#include "toolkit/ui/z_bind_canvas.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace KestrelTools::Binders {

namespace {
// p + (target - p)·t, landing exactly on the target at t = 1
glm::vec2 Toward(glm::vec2 p, glm::vec2 target, float t) { return t >= 1.0f ? target : p + (target - p) * t; }
}  // namespace

void ZBindCanvas::ApplySafeArea(engine::RectTransform& tf) {
    const engine::Screen& screen = tf.engine().screen;
    const engine::ScreenRect& s = screen.safeArea;
    const glm::vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
    tf.anchorMin = glm::max(tf.anchorMin, glm::vec2(s.x, s.y) / size);
    tf.anchorMax = glm::min(tf.anchorMax, glm::vec2(s.x + s.width, s.y + s.height) / size);
}

void ZBindCanvas::OnWake() {
    // a panel's elements receive pointers through a raycaster on its object
    _raycaster = object().GetComponent<engine::GraphicRaycaster>();
    if (!_raycaster) _raycaster = &object().AddComponent<engine::GraphicRaycaster>();
    _raycaster->SetEnabled(defaultValue);
    if (global) engine().MarkPersistent(object());
    _canvas = object().GetComponent<engine::Canvas>();
    if (_canvas)
        _canvas->SetEnabled(defaultValue);
    else
        engine().console.Error(ToString() + ": needs a Canvas on its object", &object());
    engine::Transform* first = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    _window = dynamic_cast<engine::RectTransform*>(first);
    if (!_window) {
        engine().console.Error(ToString() + ": needs a window, a first child with a RectTransform", &object());
        return;
    }
    _window->anchoredPosition = defaultValue ? glm::vec2(0.0f) : offscreen;
    ApplySafeArea(*_window);
}

void ZBindCanvas::SetValue(bool value) {
    TraceValue(value);
    if (value == current) return;
    current = value;
    if (ez) ez->Kill();
    if (_canvas) _canvas->SetEnabled(true);  // also when hiding: the window stays seen while it slides out
    // a panel on its way out lets presses through to what lies below it; one on its way in takes them at once
    if (_raycaster) _raycaster->SetEnabled(value);

    const glm::vec2 target = value ? glm::vec2(0.0f) : offscreen;
    engine::Ref<engine::Image> fader = object().GetComponent<engine::Image>();
    glm::vec4 targetColour(0.0f);
    if (fader) targetColour = glm::vec4(glm::vec3(fader->color), value ? faderAlpha : 0.0f);

    // the steps hold references, not the panel: a global panel may be destroyed mid-way
    engine::Ref<engine::RectTransform> window = _window;
    engine::Ref<engine::Canvas> canvas = _canvas;
    ez = Core::EZ::Spawn(global)
             ->Add(kDuration,
                   [window, fader, target, targetColour](float t) {
                       // each call covers the fraction t of what is left
                       if (window) window->anchoredPosition = Toward(window->anchoredPosition, target, t);
                       if (fader) fader->color = glm::mix(fader->color, targetColour, std::clamp(t, 0.0f, 1.0f));
                   })
             ->Add([canvas, value] {
                 if (canvas) canvas->SetEnabled(value);
             });
}

}  // namespace KestrelTools::Binders
