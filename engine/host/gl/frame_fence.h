#pragma once
// Keeps at most one frame in the driver's hands. A swap that presents nothing (an
// offscreen window) submits nothing and waits for nothing, so an unpaced loop
// would queue frame after frame; a software rasteriser holds every queued frame's
// binned triangles, about 25 MB each at 720x1280.
#include "engine/host/gl/gl_api.h"

namespace engine::gl {

class FrameFence {
public:
    FrameFence() = default;
    ~FrameFence();
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;

    // At the end of a frame's drawing: submits it, then waits until the frame
    // before it is drawn.
    void EndFrame();

private:
    GLsync previous_ = nullptr;
};

}  // namespace engine::gl
