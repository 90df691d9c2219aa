/*
 * Turns the asked rectangle into a margin per edge, then cuts those margins from the drawable at
 * its present size and density.
 */
#include "engine/host/sdl/safe_area.h"

#include <algorithm>

namespace engine {

// a safe area reaching past the window is the window's edge there
SafeAreaMargins::SafeAreaMargins(const ScreenRect& asked, int width, int height)
    : left_(std::max(0.0f, asked.x)),
      bottom_(std::max(0.0f, asked.y)),
      right_(std::max(0.0f, static_cast<float>(width) - asked.x - asked.width)),
      top_(std::max(0.0f, static_cast<float>(height) - asked.y - asked.height)) {}

ScreenRect SafeAreaMargins::In(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) const {
    const float w = static_cast<float>(drawableWidth), h = static_cast<float>(drawableHeight);
    const float sx = windowWidth > 0 ? w / static_cast<float>(windowWidth) : 1.0f;
    const float sy = windowHeight > 0 ? h / static_cast<float>(windowHeight) : 1.0f;
    // Capped at the drawable, so margins larger than the window leave an empty area, not a
    // negative one. At twice the density, bottom and top margins of 40 in 1600 pixels leave 1600 -
    // 80 - 80 = 1440.
    const float left = std::min(w, left_ * sx), bottom = std::min(h, bottom_ * sy);
    return {left, bottom, std::max(0.0f, w - left - right_ * sx), std::max(0.0f, h - bottom - top_ * sy)};
}

}  // namespace engine
