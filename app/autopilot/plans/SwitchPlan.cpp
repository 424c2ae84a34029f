// A switch on a wall: thrown with a blue hand.

#include "app/autopilot/PlanStep.h"
#include "app/autopilot/PlanSupport.h"
#include "engine/core/SceneObject.h"

namespace autopilot {
namespace {

BehaviourPtr ThrowSwitch(Pilot& pilot, BaseQuest& quest, engine::Component& subject) {
    engine::SceneObject& object = subject.Object();
    return ShootAt(pilot, quest, object, AimPoint(object), Hand::Blue, "the " + object.Name());
}

}  // namespace
}  // namespace autopilot

AUTOPILOT_PLAN_STEP(Switch, ThrowSwitch);
