// A wheel quest: up to the wheel machine, then spins until it pays.

#include "app/autopilot/MiniGames.h"
#include "app/autopilot/Movement.h"
#include "app/autopilot/Pilot.h"
#include "app/autopilot/PlanStep.h"
#include "app/autopilot/PlanSupport.h"
#include "engine/core/SceneObject.h"
#include "game/minigames/WheelButton.h"
#include "game/minigames/WheelComputer.h"

namespace autopilot {
namespace {

BehaviourPtr WheelQuestStep(Pilot& pilot, BaseQuest& quest, engine::Component&) {
    engine::SceneObject* object = pilot.ReadObject(quest, "computer");
    auto* wheel = object ? object->GetComponent<WheelComputer>() : nullptr;
    // The button is checked here because its position is read just below; a missing object,
    // component or button gives nullptr, which means wait.
    if (!wheel || !wheel->wheelButton) return nullptr;
    // With the button at x 0, z 0 and the quest's start at x 10, z 0, the place asked for is x 3,
    // z 0.
    engine::Vec3 stand = StandFacing(pilot, quest, wheel->wheelButton->Object().Position(), 3.0f);
    // The wheel is passed as a Ref because PlayWheel first uses it after the walk, well after this
    // call has returned.
    return Sequence(std::make_unique<WalkTo>(stand, 0.4f, "walking up to the wheel"),
                    std::make_unique<PlayWheel>(engine::Ref<WheelComputer>(wheel)));
}

}  // namespace
}  // namespace autopilot

AUTOPILOT_PLAN_STEP(WheelQuest, WheelQuestStep);
