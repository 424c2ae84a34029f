#pragma once
// The hands as a player uses them: fire one at what the view looks at, call it back.

#include "app/autopilot/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/Hand.h"

namespace autopilot {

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

}  // namespace autopilot
