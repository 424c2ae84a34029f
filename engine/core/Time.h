#pragma once
// Frame timing. The world advances by one frame time per Step (the clocks that give it are in
// Clock.h).

#include <cstdint>

namespace engine {

struct Time {
    float deltaTime = 0;          // scaled frame time (the fixed step inside a physics step)
    float unscaledDeltaTime = 0;  // frame time before the time scale
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double time = 0;               // scaled seconds since start
    double unscaledTime = 0;       // unscaled seconds since start
    std::uint64_t frameCount = 0;  // frames completed
    int targetFrameRate = -1;      // -1: the platform default
    int displayRefreshRate = 60;   // what the display reports; 60 when headless

    // A frame longer than this is cut short for scaled time so a stall does not
    // release a burst of physics steps.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
    static constexpr int kMaxPhysicsStepsPerFrame = 17;

    double realtimeSinceStartup() const { return unscaledTime; }
};

}  // namespace engine
