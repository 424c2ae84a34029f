#pragma once
// What the autopilot does for each kind of quest and of object the player meets. A kind's step
// is registered once, on a line of its own file in app/autopilot/plans/, outside any namespace:
//
//   AUTOPILOT_PLAN_STEP(CollectQuest, CollectQuestStep);
//
// The build gathers these lines (cmake/CollectRegistrations.cmake). A kind without a step of
// its own takes the nearest base class's: a battery is picked up as any collectable is.

#include "app/autopilot/Behaviour.h"

class BaseQuest;

namespace engine {
class Component;
}

namespace autopilot {

class Pilot;

// The next thing to do about `subject` (the quest itself, or one of its objects) for `quest`,
// or nullptr when there is nothing to do but wait.
using PlanStep = BehaviourPtr (*)(Pilot& pilot, BaseQuest& quest, engine::Component& subject);

struct PlanStepEntry {
    const char* kind;  // the kind's registered type name
    PlanStep step;
};

// The step of `subject`'s kind, or of its nearest base that has one, worked out now; nullptr
// when no kind up its chain has a step.
BehaviourPtr PlanFor(Pilot& pilot, BaseQuest& quest, engine::Component& subject);

}  // namespace autopilot

#define AUTOPILOT_PLAN_STEP(Kind, Step) \
    namespace autopilot::registered {   \
    PlanStepEntry Entry_##Kind() {      \
        return {#Kind, Step};           \
    }                                   \
    }                                   \
    static_assert(true, "a registration line ends with a semicolon")
