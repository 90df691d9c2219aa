/*
 * Asks SDL about the display the window is on, then settles the answer into a refresh rate and
 * density for the host. QueryDisplay leaves gaps where SDL fails; ResolveDisplay fills them and
 * needs no window.
 */
#include "engine/host/sdl/display_facts.h"

#include <cmath>
#include <sstream>

#include <SDL.h>

namespace engine {

DisplayFacts ResolveDisplay(const DisplayReport& report, float configuredDpi, OnceLog& log) {
    DisplayFacts facts{report.refreshRate, configuredDpi};
    if (facts.refreshRate <= 0) {
        facts.refreshRate = 60;
        log.Log("refresh", "display: no refresh rate reported; frames are limited to 60 Hz");
    }
    // NaN, infinity, zero and negative densities count as not reported.
    if (report.dpi && std::isfinite(*report.dpi) && *report.dpi > 0) {
        facts.dpi = *report.dpi;
    } else {
        std::ostringstream text;
        text << "display: no pixel density reported; using the configured " << configuredDpi << " dpi";
        log.Log("dpi", text.str());
    }
    return facts;
}

DisplayReport QueryDisplay(SDL_Window* window) {
    DisplayReport report;
    int display = SDL_GetWindowDisplayIndex(window);
    // The index is negative when SDL cannot tell; the first display answers instead.
    if (display < 0) display = 0;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0) report.refreshRate = mode.refresh_rate;
    float diagonal = 0;
    if (SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) == 0) report.dpi = diagonal;
    return report;
}

}  // namespace engine
