#include "engine/host/gl/frame_fence.h"

namespace engine::gl {

namespace {
constexpr GLuint64 kPatience = 1'000'000'000;  // ns; a driver that never signals must not hang the game
}

FrameFence::~FrameFence() {
    if (previous_) DeleteSync(previous_);
}

void FrameFence::EndFrame() {
    GLsync current = FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    Flush();
    if (previous_) {
        ClientWaitSync(previous_, 0, kPatience);
        DeleteSync(previous_);
    }
    previous_ = current;
}

}  // namespace engine::gl
