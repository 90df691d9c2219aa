/*
 * Copies one run's parsed options into the engine it is given, field by field.
 */
#include "engine/host/common/configure.h"

#include <memory>

#include "engine/core/engine.h"

namespace engine {

void ConfigureEngine(Engine& engine, const RunOptions& o, const std::string& content) {
    engine.screen.width = o.width;
    engine.screen.height = o.height;
    engine.screen.dpi = o.dpi;
    // Without --safe-area, a 720x1280 screen gets the rectangle 0, 0, 720, 1280.
    engine.screen.safeArea =
        o.safeArea ? *o.safeArea : ScreenRect{0, 0, static_cast<float>(o.width), static_cast<float>(o.height)};
    engine.random.Seed(o.seed);
    engine.application.fixedToday = o.date;
    engine.resources.SetRoot(content);
    engine.settings.Open(std::make_unique<FileSettingsBackend>(o.save), &engine.console);
}

}  // namespace engine
