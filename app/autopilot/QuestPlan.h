#pragma once
// What to do next in the current quest, worked out from what the level shows: the quest's
// objects, their places and whether they are done. Asked again whenever the last step ended.

#include "app/autopilot/Behaviour.h"

class BaseQuest;

namespace autopilot {

class Pilot;

// The next step of `quest`, or nullptr when there is nothing to do but wait.
BehaviourPtr NextStep(Pilot& pilot, BaseQuest& quest);

}  // namespace autopilot
