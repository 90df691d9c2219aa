#include "engine/host/sdl/frame_clock.h"

#include <algorithm>

namespace engine {

FrameClock::FrameClock(int refreshRate, double now) : period_(1.0 / refreshRate), last_(now), next_(now) {}

float FrameClock::Tick(double now) {
    float dt = static_cast<float>(now - last_);
    last_ = now;
    return std::clamp(dt, 0.0f, kMaxDelta);
}

double FrameClock::WaitBeforeNext(double now) {
    next_ += period_;
    // after a stall start afresh rather than rush to catch up
    if (now > next_ + period_) next_ = now;
    return std::max(0.0, next_ - now);
}

}  // namespace engine
