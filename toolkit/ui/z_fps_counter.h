#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/immediate_gui.h"

namespace KestrelTools::Utils {

// A development readout of the frame rate, measured on unscaled time so it
// keeps going while the game is paused. No averaging: each frame replaces the last.
class ZFpsCounter : public engine::Component {
    ENGINE_COMPONENT("KestrelTools.Utils.ZFpsCounter")
public:
    void OnStart() override;
    void OnFrame() override;
    void OnGui() override;

    std::int32_t fps() const { return _fps; }

private:
    std::int32_t _fps = 0;
    engine::GuiRect _rect;
};

}  // namespace KestrelTools::Utils
