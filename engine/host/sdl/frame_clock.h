#pragma once
// The window's own frame limiter: vsync is not relied upon.
namespace engine {

class FrameClock {
public:
    static constexpr float kMaxDelta = 0.1f;  // a stalled frame counts as this long

    // `now` in seconds from any fixed start.
    FrameClock(int refreshRate, double now);
    void SetRefreshRate(int refreshRate) { period_ = 1.0 / refreshRate; }
    // The frame time since the last call, capped.
    float Tick(double now);
    // How long to wait before the next frame may start.
    double WaitBeforeNext(double now);

private:
    double period_;
    double last_, next_;
};

}  // namespace engine
