#pragma once
// The hands and what they play: fire a hand at what the view looks at, call it back, enter a
// code on the door's panel, and the two computers' games played until they are won.

#include <vector>

#include "app/autopilot/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/Hand.h"

class RPSComputer;
class WheelComputer;

namespace engine {
class SceneObject;
}

namespace autopilot {

// Runs behaviours one after the other; fails with the first that fails.
class Steps final : public Behaviour {
  public:
    explicit Steps(std::vector<BehaviourPtr> steps) : steps_(std::move(steps)) {}
    Status Tick(Pilot& pilot) override;
    std::string What() const override;

  private:
    std::vector<BehaviourPtr> steps_;
    std::size_t at_ = 0;
};

// Fires a hand at `target`, which the view must be looking at; done when the hand landed
// (or, sent back at once, came home).
class Fire final : public Behaviour {
  public:
    Fire(Hand hand, engine::ObjectRef target, std::string what)
        : hand_(hand), target_(target), what_(std::move(what)) {}
    Status Tick(Pilot& pilot) override;
    std::string What() const override { return what_; }

  private:
    Hand hand_;
    engine::ObjectRef target_;
    std::string what_;
    bool pressed_ = false;
    bool left_ = false;
    int frames_ = 0;
    engine::Vec3 lastFeet_;
    bool haveFeet_ = false;
};

// Calls a landed hand back and waits until it is home.
class Recall final : public Behaviour {
  public:
    explicit Recall(Hand hand) : hand_(hand) {}
    Status Tick(Pilot& pilot) override;
    std::string What() const override { return "calling the hand back"; }

  private:
    Hand hand_;
    bool pressed_ = false;
    int frames_ = 0;
};

// Reads the code the key's panel shows, as the entry panel's button indices of its colours.
class ReadCode final : public Behaviour {
  public:
    Status Tick(Pilot& pilot) override;
    std::string What() const override { return "reading the code off the key"; }
};

// Taps the code on the entry panel, one button a frame; done when the panel closes.
class EnterCode final : public Behaviour {
  public:
    Status Tick(Pilot& pilot) override;
    std::string What() const override { return "entering the code at the door"; }

  private:
    std::size_t tapped_ = 0;
    int waited_ = 0;
};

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

// The button of a panel whose click calls `operation`, or nullptr.
engine::SceneObject* ButtonCalling(engine::SceneObject& panel, const char* operation);

}  // namespace autopilot
