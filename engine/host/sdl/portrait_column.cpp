#include "engine/host/sdl/portrait_column.h"

#include <algorithm>

namespace engine {

PortraitColumn PortraitColumn::Of(int drawableWidth, int drawableHeight) {
    if (drawableWidth <= drawableHeight) return {0, drawableWidth, drawableHeight};
    // at least a pixel wide, so that a window squeezed flat still has a screen
    const int width = std::max(1, drawableHeight * 9 / 16);
    return {(drawableWidth - width) / 2, width, drawableHeight};
}

ScreenRect PortraitColumn::Clip(const ScreenRect& area) const {
    const float left = std::max(area.x, static_cast<float>(x));
    const float right = std::min(area.x + area.width, static_cast<float>(x + width));
    return {left - static_cast<float>(x), area.y, std::max(0.0f, right - left), area.height};
}

}  // namespace engine
