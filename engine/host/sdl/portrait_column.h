#pragma once
#include "engine/core/screen.h"

namespace engine {

// The part of the window the game is drawn in, in drawable pixels: all of a portrait
// window; in a landscape one an upright 9:16 column at the full height in the middle, as
// the web page keeps it, so a wide or full-screen window never stretches a layout made
// for phones. The bands beside it are left plain.
struct PortraitColumn {
    int x = 0, width = 0, height = 0;  // from the window's left edge; always the full height

    static PortraitColumn Of(int drawableWidth, int drawableHeight);
    // `area` (in drawable pixels, origin bottom-left) as its part inside the column,
    // counted from the column's corner.
    ScreenRect Clip(const ScreenRect& area) const;
};

}  // namespace engine
