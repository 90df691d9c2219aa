#pragma once
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "toolkit/core/ez.h"
#include "toolkit/ui/z_bind_abstract.h"

namespace engine {
class Canvas;
class GraphicRaycaster;
class RectTransform;
}  // namespace engine

namespace KestrelTools::Binders {

// A screen shown and hidden by a bool key: its window (the object's first
// child) slides between `offscreen` and the centre in 0.3 s while an optional
// fader image on the panel's own object fades to `faderAlpha` or to nothing.
// A fader at 1 hides the scene altogether, so no part of it shows round a card.
class ZBindCanvas : public ZBindAbstract<bool> {
    ENGINE_COMPONENT("KestrelTools.Binders.ZBindCanvas")
public:
    static constexpr float kDuration = 0.3f;
    static constexpr float kFaderAlpha = 0.7f;

    glm::vec2 offscreen{0.0f, 1000.0f};
    float faderAlpha = kFaderAlpha;

    template <class F>
    static void SceneFields(F& field) {
        ZBindAbstract::SceneFields(field);
        field("offscreen", &ZBindCanvas::offscreen);
        field("faderAlpha", &ZBindCanvas::faderAlpha);
    }

    // Pulls the anchors of `tf` inward into the screen's safe area.
    static void ApplySafeArea(engine::RectTransform& tf);

    void OnWake() override;

protected:
    void SetValue(bool value) override;

private:
    engine::Ref<engine::RectTransform> _window;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::GraphicRaycaster> _raycaster;
    bool current = false;
    std::shared_ptr<Core::EZ::EZQueue> ez;
};

}  // namespace KestrelTools::Binders
