// A barrier only the mace breaks: the red hand swung at its wall.

#include "app/autopilot/Pilot.h"
#include "app/autopilot/PlanStep.h"
#include "app/autopilot/PlanSupport.h"
#include "engine/core/SceneObject.h"

namespace autopilot {
namespace {

BehaviourPtr BreakBarrier(Pilot& pilot, BaseQuest& quest, engine::Component& subject) {
    engine::SceneObject* wall = pilot.ReadObject(subject, "wallCollider");
    if (!wall) return nullptr;
    engine::SceneObject& object = subject.Object();
    return ShootAt(pilot, quest, object, AimPoint(*wall), Hand::Red,
                   "the " + object.Name() + " with the mace");
}

}  // namespace
}  // namespace autopilot

AUTOPILOT_PLAN_STEP(SafeBarrier, BreakBarrier);
