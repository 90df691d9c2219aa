#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "toolkit/core/ez.h"

namespace engine {
class Canvas;
class CanvasRenderer;
}  // namespace engine

namespace KestrelTools::Utils {

// Covers the screen while "loader_visible" is true, fading its graphics in or out
// in 0.1 s. It counts as visible from the start and reads no first value.
class ZCanvasLoader : public engine::Component {
    ENGINE_COMPONENT("KestrelTools.Utils.ZCanvasLoader")
public:
    static constexpr int kSortingOrder = 10;
    static constexpr float kFade = 0.1f;

    void OnWake() override;

private:
    void SetVisible(bool value);

    std::vector<engine::Ref<engine::CanvasRenderer>> items;
    bool curstate = true;
    std::shared_ptr<Core::EZ::EZQueue> ez;
    engine::Ref<engine::Canvas> _canvas;
};

}  // namespace KestrelTools::Utils
