#pragma once
#include "engine/core/screen.h"

namespace engine {

// The window's safe area, asked for in pixels of its first size (--screen, origin
// bottom-left) and kept as distances from the edges, as a phone's notch stays where it
// is: a resized window keeps the margins, a high-density one scales them to its pixels.
class SafeAreaMargins {
public:
    SafeAreaMargins() = default;  // the whole window
    SafeAreaMargins(const ScreenRect& asked, int width, int height);
    // The safe area in drawable pixels of a window now `windowWidth` × `windowHeight`
    // units large and `drawableWidth` × `drawableHeight` pixels.
    ScreenRect In(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) const;

private:
    float left_ = 0, bottom_ = 0, right_ = 0, top_ = 0;  // window units
};

}  // namespace engine
