#pragma once
// The moves several kinds' plan steps are made of: where to stand, what to aim at, and a hand
// fired at a target from there.

#include <string>
#include <vector>

#include "app/autopilot/Behaviour.h"
#include "engine/core/Math.h"
#include "game/core/Hand.h"

class BaseQuest;

namespace engine {
class SceneObject;
}

namespace autopilot {

class Pilot;

constexpr float kHandRange = 4.0f;  // metres from a target the hands are fired from

// The middle of what a hand lands on: the object's first collider.
engine::Vec3 AimPoint(const engine::SceneObject& object);

// A place on the floor `range` metres from the target, on the side the quest is entered from.
engine::Vec3 StandFacing(Pilot& pilot, BaseQuest& quest, engine::Vec3 target, float range);

// Whether the game has gone on past the quest of that index.
bool QuestMovedOn(Pilot& pilot, int questIndex);

BehaviourPtr Sequence(std::vector<BehaviourPtr> steps);

template <class... B>
BehaviourPtr Sequence(B... behaviours) {
    std::vector<BehaviourPtr> steps;
    (steps.push_back(std::move(behaviours)), ...);
    return Sequence(std::move(steps));
}

// Walk within range of a target, look at it, fire `hand` at it, then call the hand back.
BehaviourPtr ShootAt(Pilot& pilot, BaseQuest& quest, engine::SceneObject& target, engine::Vec3 aim, Hand hand,
                     const std::string& what);

}  // namespace autopilot
