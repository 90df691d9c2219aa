/*
 * Sets the window class through the environment and, separately, decodes an image and gives it to
 * a window. The two functions share no state and run at different times, the first before there is
 * a window, the second once it exists.
 */
#include "engine/host/sdl/window_identity.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/console.h"
#include "engine/render/sprite.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDesktopId = "org.tagalong.Tagalong";
constexpr const char* kIconFile = "icons/window.png";

}  // namespace

void NameTheWindowsApp() {
    // The last argument, 0, keeps a value already in the environment.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", kDesktopId, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopId, 0);
}

void SetWindowIcon(SDL_Window* window, const std::string& content, const std::string& defaultContent,
                   Console& console) {
    // The first folder whose file opens decides: a missing file moves on to the next, a broken one
    // ends the search.
    for (const std::string& folder : {content, defaultContent}) {
        const fs::path path = fs::path(folder) / kIconFile;
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::string error;
        // Must outlive the surface below, which points into these pixels.
        const auto icon = DecodeSprite(bytes, kIconFile, error);
        if (!icon) {
            console.Warning(path.string() + ": " + error + "; the window keeps the desktop's own icon");
            return;
        }
        // SDL copies the pixels; the surface only lends them
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon->pixels.data()), icon->width,
                                               icon->height, 32, icon->width * 4, SDL_PIXELFORMAT_RGBA32);
        if (!surface) return;
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
        return;
    }
}

}  // namespace engine
