#pragma once
#include <optional>

#include "engine/host/sdl/once_log.h"

struct SDL_Window;

namespace engine {

// What the platform says about the display the window is on.
struct DisplayReport {
    int refreshRate = 0;       // 0: unknown
    std::optional<float> dpi;  // none: unknown
};

struct DisplayFacts {
    int refreshRate;
    float dpi;
};

// Fills the gaps with 60 Hz and the configured density, logging each fallback once.
DisplayFacts ResolveDisplay(const DisplayReport& report, float configuredDpi, OnceLog& log);

DisplayReport QueryDisplay(SDL_Window* window);

}  // namespace engine
