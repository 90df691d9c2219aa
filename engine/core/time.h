#pragma once

namespace engine {

// The frame clock. The host feeds the unscaled frame time; the rest follows.
struct Time {
    float realtimeSinceStartup = 0.0f;  // unscaled seconds since start-up
    float scaledTime = 0.0f;            // deltaTime summed since start-up: stands still while paused
    float unscaledDeltaTime = 0.0f;
    float deltaTime = 0.0f;  // unscaledDeltaTime x timeScale
    float timeScale = 1.0f;
    float fixedDeltaTime = 1.0f / 60.0f;  // physics step on scaled time
    long frameCount = 0;
};

}  // namespace engine
