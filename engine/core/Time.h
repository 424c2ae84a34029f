#pragma once
// Frame timing. The world advances by one frame time per Step; a FixedClock gives tests and
// the automation driver a steady, repeatable frame time, a RealClock measures play.

#include <chrono>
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

class Clock {
  public:
    virtual ~Clock() = default;
    // The unscaled duration of the frame about to run.
    virtual float NextFrameDelta() = 0;
};

class FixedClock final : public Clock {
  public:
    explicit FixedClock(float frameTime) : frameTime_(frameTime) {}
    void SetFrameTime(float frameTime) { frameTime_ = frameTime; }
    float FrameTime() const { return frameTime_; }
    float NextFrameDelta() override { return frameTime_; }

  private:
    float frameTime_;
};

class RealClock final : public Clock {
  public:
    float NextFrameDelta() override {
        auto now = std::chrono::steady_clock::now();
        float dt = started_ ? std::chrono::duration<float>(now - last_).count() : 0.0f;
        started_ = true;
        last_ = now;
        return dt;
    }

  private:
    bool started_ = false;
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace engine
