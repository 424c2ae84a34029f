#pragma once
// Behaviours run one after another: a step of a quest is usually walk, face, fire, call back.

#include <vector>

#include "app/autopilot/Behaviour.h"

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

}  // namespace autopilot
