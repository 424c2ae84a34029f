#pragma once
// Walking and looking: walk-to follows the navigation mesh's path with the joystick, crouching
// through the ways only a crouching player fits, face turns the view through the look area,
// flee runs from a monster that is too close.

#include <vector>

#include "app/autopilot/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavWalker.h"

namespace autopilot {

// Walks along the navigation path to `target` until within `radius` (planar) or `until`
// holds. Crouches just before a stretch of the path that only a crouching player fits and
// stands up after it. Jumps once when it makes no headway for a moment, unless crouched;
// fails when that does not help.
class WalkTo final : public Behaviour {
  public:
    WalkTo(engine::Vec3 target, float radius, std::string what, Condition until = {});
    Status Tick(Pilot& pilot) override;
    std::string What() const override { return what_; }

  private:
    void Plan(Pilot& pilot);
    bool CrouchAhead(engine::Vec3 feet) const;

    engine::Vec3 target_;
    float radius_;
    std::string what_;
    Condition until_;
    std::vector<engine::NavWaypoint> path_;
    double replanAt_ = -1;
    double progressAt_ = -1;
    float bestDistance_ = 1e9f;
    bool hopped_ = false;
};

// Turns the view until the eye looks at `point`.
class Face final : public Behaviour {
  public:
    Face(engine::Vec3 point, std::string what);
    Status Tick(Pilot& pilot) override;
    std::string What() const override { return what_; }

  private:
    engine::Vec3 point_;
    std::string what_;
    int frames_ = 0;
};

// Turns the view towards `point` by at most `maxDegrees`: the look-area drag of one frame.
// True when the view already looks there.
bool TurnTowards(Pilot& pilot, engine::Vec3 point, float maxDegrees, float tolerance = 0.4f);

// Holds the joystick towards a world direction, relative to where the view looks.
void WalkDirection(Pilot& pilot, engine::Vec3 direction, float speed = 1.0f);

// Runs from `monster` for a moment along the navigation mesh, away from it.
class Flee final : public Behaviour {
  public:
    explicit Flee(engine::ObjectRef monster) : monster_(monster) {}
    Status Tick(Pilot& pilot) override;
    std::string What() const override { return "running from the monster"; }

  private:
    engine::ObjectRef monster_;
    double until_ = -1;
    engine::Vec3 refuge_;
};

// Waits until the condition holds; fails after `seconds` of game time.
class WaitUntil final : public Behaviour {
  public:
    WaitUntil(Condition condition, float seconds, std::string what)
        : condition_(std::move(condition)), seconds_(seconds), what_(std::move(what)) {}
    Status Tick(Pilot& pilot) override;
    std::string What() const override { return what_; }

  private:
    Condition condition_;
    float seconds_;
    std::string what_;
    double deadline_ = -1;
};

}  // namespace autopilot
