// A rock-paper-scissors quest: up to the game machine, then rounds played on its buttons.

#include "app/autopilot/MiniGames.h"
#include "app/autopilot/Movement.h"
#include "app/autopilot/Pilot.h"
#include "app/autopilot/PlanStep.h"
#include "app/autopilot/PlanSupport.h"
#include "engine/core/SceneObject.h"
#include "game/minigames/RPSButton.h"
#include "game/minigames/RPSComputer.h"

namespace autopilot {
namespace {

BehaviourPtr RPSQuestStep(Pilot& pilot, BaseQuest& quest, engine::Component&) {
    engine::SceneObject* object = pilot.ReadObject(quest, "computer");
    auto* rps = object ? object->GetComponent<RPSComputer>() : nullptr;
    // Without a computer object, its RPSComputer or a paper button there is no place to walk to,
    // so the quest waits.
    if (!rps || !rps->buttonPaper) return nullptr;
    // The distance is taken from the paper button, not the machine's own position: 3 metres from
    // it, towards the quest's start.
    engine::Vec3 stand = StandFacing(pilot, quest, rps->buttonPaper->Object().Position(), 3.0f);
    // PlayRps begins only once the walk has succeeded, as Steps stops at a failure.
    return Sequence(std::make_unique<WalkTo>(stand, 0.4f, "walking up to the computer"),
                    std::make_unique<PlayRps>(engine::Ref<RPSComputer>(rps)));
}

}  // namespace
}  // namespace autopilot

AUTOPILOT_PLAN_STEP(RPSQuest, RPSQuestStep);
