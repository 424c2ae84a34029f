// A collect quest: the nearest object not yet collected, done the way its kind is done.

#include <limits>

#include "app/autopilot/Pilot.h"
#include "app/autopilot/PlanStep.h"
#include "engine/core/SceneObject.h"
#include "game/interactables/CollectableObject.h"

namespace autopilot {
namespace {

BehaviourPtr CollectQuestStep(Pilot& pilot, BaseQuest& quest, engine::Component&) {
    CollectableObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (engine::SceneObject* object : pilot.ReadObjects(quest, "collectableObjects")) {
        auto* collectable = object->GetComponent<CollectableObject>();
        if (!collectable || collectable->IsCollected()) continue;
        float distance = PlanarDistance(object->Position(), pilot.Feet());
        if (distance < best) {
            best = distance;
            nearest = collectable;
        }
    }
    return nearest ? PlanFor(pilot, quest, *nearest) : nullptr;
}

}  // namespace
}  // namespace autopilot

AUTOPILOT_PLAN_STEP(CollectQuest, CollectQuestStep);
