#pragma once
// The two computers' games, played with the blue hand until they are won.

#include "app/autopilot/Behaviour.h"
#include "engine/core/Ref.h"

class RPSComputer;
class WheelComputer;

namespace autopilot {

// Plays rock-paper-scissors with the blue hand, turn after turn, until the quest moves on.
class PlayRps final : public Behaviour {
  public:
    explicit PlayRps(engine::Ref<RPSComputer> computer) : computer_(computer) {}
    Status Tick(Pilot& pilot) override;
    std::string What() const override;

  private:
    engine::Ref<RPSComputer> computer_;
    BehaviourPtr turn_;
    int turns_ = 0;
};

// Stops the wheel with the blue hand when the pointer will be in the widest winning sector
// as the hand lands, until the quest moves on.
class PlayWheel final : public Behaviour {
  public:
    explicit PlayWheel(engine::Ref<WheelComputer> computer) : computer_(computer) {}
    Status Tick(Pilot& pilot) override;
    std::string What() const override;

    // Where a pointer sweeping between -90 and 90 degrees (one sweep every `sweepSeconds`)
    // stands `ahead` seconds from `angle`, moving up when `rising`.
    static float AngleAhead(float angle, bool rising, float sweepSeconds, float ahead);

  private:
    engine::Ref<WheelComputer> computer_;
    BehaviourPtr step_;
    float lastAngle_ = 0;
    bool haveAngle_ = false;
    int plays_ = 0;
};

}  // namespace autopilot
