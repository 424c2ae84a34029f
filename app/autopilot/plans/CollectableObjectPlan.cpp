// A collectable lying in the level (a battery, a bear, the backpack): walked over to pick it up.

#include "app/autopilot/Movement.h"
#include "app/autopilot/PlanStep.h"
#include "engine/core/SceneObject.h"
#include "game/interactables/CollectableObject.h"

namespace autopilot {
namespace {

BehaviourPtr PickUp(Pilot&, BaseQuest&, engine::Component& subject) {
    engine::Ref<CollectableObject> target(static_cast<CollectableObject*>(&subject));
    return std::make_unique<WalkTo>(subject.Object().Position(), 0.15f,
                                    "picking up the " + subject.Object().Name(),
                                    [target] { return target == nullptr || target->IsCollected(); });
}

}  // namespace
}  // namespace autopilot

AUTOPILOT_PLAN_STEP(CollectableObject, PickUp);
