/*
 * Converts the latest frame's length into whole frames per second and draws the number in black
 * through the immediate GUI.
 */
#include "toolkit/ui/z_fps_counter.h"

#include <limits>
#include <string>

#include "engine/core/engine.h"

namespace KestrelTools::Utils {

void ZFpsCounter::OnStart() { _rect = {16.0f, 96.0f, 64.0f, 64.0f}; }

void ZFpsCounter::OnFrame() {
    const float dt = engine().time.unscaledDeltaTime;
    // a frame of no measurable length tells nothing: the last reading stays
    if (!(dt > 0.0f)) return;
    const double rate = 1.0 / static_cast<double>(dt);
    constexpr double top = std::numeric_limits<std::int32_t>::max();
    // The cast drops the fraction, so 0.016 s shows 62. The cap comes first because casting a
    // double beyond the integer's range is undefined.
    _fps = rate >= top ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(rate);
}

void ZFpsCounter::OnGui() {
    auto& gui = engine().Service<engine::ImmediateGui>();
    gui.color = {0.0f, 0.0f, 0.0f, 1.0f};
    gui.Label(_rect, std::to_string(_fps));
}

}  // namespace KestrelTools::Utils
