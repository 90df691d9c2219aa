#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "toolkit/core/ez.h"
#include "toolkit/ui/alert_params.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

namespace KestrelTools::Utils {

// Shows each "show_alert" record: the label pops in over a quarter of its time,
// stays for half and shrinks away over the last quarter. A newer alert replaces
// a running one at once, and the replaced one's completion action never runs.
class ZCanvasAlerts : public engine::Component {
    ENGINE_COMPONENT("KestrelTools.Utils.ZCanvasAlerts")
public:
    static constexpr int kSortingOrder = 9;

    engine::Ref<engine::Text> label;

    template <class F>
    static void SceneFields(F& field) {
        field("label", &ZCanvasAlerts::label);
    }

    void OnWake() override;

private:
    void InvokeMessage(const AlertParams& alert);

    std::string key = "show_alert";
    engine::Ref<engine::Canvas> _canvas;
    std::shared_ptr<Core::EZ::EZQueue> ez;
};

}  // namespace KestrelTools::Utils
