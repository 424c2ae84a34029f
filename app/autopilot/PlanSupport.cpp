/*
 * Builds the moves that plan steps share. ShootAt takes its standing place from StandFacing and
 * passes four behaviours to Sequence, which wraps them in one Steps to be run in order.
 */
#include "app/autopilot/PlanSupport.h"

#include "app/autopilot/Hands.h"
#include "app/autopilot/Movement.h"
#include "app/autopilot/Pilot.h"
#include "app/autopilot/Steps.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/chapter/GameManager.h"
#include "game/core/BaseQuest.h"

namespace autopilot {

using engine::Vec3;

Vec3 AimPoint(const engine::SceneObject& object) {
    // The collider's centre is local to the object, hence the transform; without a collider the
    // object's own position serves.
    if (auto* collider = object.GetComponent<engine::Collider>())
        return object.TransformPoint(collider->center);
    return object.Position();
}

Vec3 StandFacing(Pilot& pilot, BaseQuest& quest, Vec3 target, float range) {
    engine::SceneObject* start = pilot.ReadObject(quest, "startPos");
    Vec3 from = start ? start->Position() : pilot.Feet();
    // Height is left out: with from (0, 1, 10), target (0, 2, 0) and range 4, away becomes (0, 0,
    // 1) and OnNav gets (0, 0, 4).
    Vec3 away{from.x - target.x, 0, from.z - target.z};
    away = away.Normalized();
    return pilot.OnNav(Vec3{target.x, 0, target.z} + away * range);
}

bool QuestMovedOn(Pilot& pilot, int questIndex) {
    GameManager* game = pilot.Game();
    // A missing game manager counts as moved on too.
    return !game || game->CurrentQuest() != questIndex;
}

BehaviourPtr Sequence(std::vector<BehaviourPtr> steps) {
    return std::make_unique<Steps>(std::move(steps));
}

BehaviourPtr ShootAt(Pilot& pilot, BaseQuest& quest, engine::SceneObject& target, Vec3 aim, Hand hand,
                     const std::string& what) {
    return Sequence(
        std::make_unique<WalkTo>(StandFacing(pilot, quest, aim, kHandRange), 0.4f, "walking up to " + what),
        std::make_unique<Face>(aim, "aiming at " + what),
        std::make_unique<Fire>(hand, engine::ObjectRef(&target), "firing a hand at " + what),
        std::make_unique<Recall>(hand));
}

}  // namespace autopilot
