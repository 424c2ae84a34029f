#include "app/autopilot/QuestPlan.h"

#include "app/autopilot/PlanStep.h"
#include "game/core/BaseQuest.h"

namespace autopilot {

// A quest kind without a step (a fight) is one nothing a player does completes.
BehaviourPtr NextStep(Pilot& pilot, BaseQuest& quest) {
    return PlanFor(pilot, quest, quest);
}

}  // namespace autopilot
