#pragma once
// Where a frame's length comes from: a FixedClock gives tests and the automation driver a
// steady, repeatable frame time, a RealClock measures play.

#include <chrono>

namespace engine {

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
