#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "toolkit/core/ez.h"
#include "toolkit/core/alert_params.h"

namespace engine {
class Canvas;
class RectTransform;
class Text;
}  // namespace engine

namespace KestrelTools::Utils {

// Shows each "show_alert" record: the label pops in over a quarter of its time,
// stays for half and shrinks away over the last quarter. A newer alert replaces
// a running one at once, and the replaced one's completion action never runs.
// An optional backdrop (the label's parent, say) fades in and out with the text, at
// its own colour's alpha at most, so that an alert of any colour reads over anything;
// the backdrop, or else the label, sits where the record asks, or where it was made, and
// takes the record's size (a small badge instead of the band).
class ZCanvasAlerts : public engine::Component {
    ENGINE_COMPONENT("KestrelTools.Utils.ZCanvasAlerts")
public:
    static constexpr int kSortingOrder = 9;

    engine::Ref<engine::Text> label;
    engine::Ref<engine::Image> backdrop;

    template <class F>
    static void SceneFields(F& field) {
        field("label", &ZCanvasAlerts::label);
        field("backdrop", &ZCanvasAlerts::backdrop);
    }

    void OnWake() override;

private:
    void InvokeMessage(const AlertParams& alert);

    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::RectTransform> _placed;  // the backdrop's, else the label's
    // where and how it was made
    glm::vec2 _home{0.0f}, _homeAnchorMin{0.5f}, _homeAnchorMax{0.5f}, _homeSize{0.0f};
    float _backdropAlpha = 0.0f;
    int _fontSize = 0;  // the label's own
    std::shared_ptr<Core::EZ::EZQueue> ez;
};

}  // namespace KestrelTools::Utils
