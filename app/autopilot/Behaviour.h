#pragma once
// One thing the autopilot does over several frames: walk somewhere, face something, fire a
// hand, enter a code, play a mini-game. Tick runs once per frame before the frame is stepped.

#include <functional>
#include <memory>
#include <string>

namespace autopilot {

class Pilot;

enum class Status { Running, Done, Failed };

class Behaviour {
  public:
    virtual ~Behaviour() = default;
    virtual Status Tick(Pilot& pilot) = 0;
    // What it is trying, for the report of a quest that runs out of time.
    virtual std::string What() const = 0;
};

using BehaviourPtr = std::unique_ptr<Behaviour>;
using Condition = std::function<bool()>;

}  // namespace autopilot
