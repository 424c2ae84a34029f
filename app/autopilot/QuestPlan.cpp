/*
 * Plans one short chain of behaviours at a time for the current quest. The quest's class picks the
 * planning routine, which reads the quest's fields by name through the pilot, finds one object
 * still to be dealt with and wraps walking, aiming, firing or a mini-game into a single behaviour.
 * Progress is not stored here: each call looks at the level again, so finished objects drop out by
 * their own state. The exception is the door code, kept on the pilot between the trip to the key
 * and the trip to the door.
 */
#include "app/autopilot/QuestPlan.h"

#include <algorithm>
#include <limits>

#include "app/autopilot/Codes.h"
#include "app/autopilot/Hands.h"
#include "app/autopilot/MiniGames.h"
#include "app/autopilot/Movement.h"
#include "app/autopilot/Pilot.h"
#include "app/autopilot/Steps.h"
#include "engine/core/Json.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/chapter/GameManager.h"
#include "game/interactables/CollectableObject.h"
#include "game/interactables/HandConnector.h"
#include "game/interactables/SafeBarrier.h"
#include "game/interactables/Switch.h"
#include "game/minigames/RPSButton.h"
#include "game/minigames/RPSComputer.h"
#include "game/minigames/WheelButton.h"
#include "game/minigames/WheelComputer.h"
#include "game/quests/BaseQuest.h"
#include "game/quests/CollectQuest.h"
#include "game/quests/ConnectQuest.h"
#include "game/quests/EscapeQuest.h"
#include "game/quests/RPSQuest.h"
#include "game/quests/WheelQuest.h"
#include "game/ui/ingame/IngamePanelManager.h"
#include "game/ui/ingame/PasswordEnterPanel.h"
#include "game/ui/ingame/PasswordShowPanel.h"

namespace autopilot {

using engine::Vec3;

namespace {

constexpr float kHandRange = 4.0f;  // metres from a target the hands are fired from

// The middle of what a hand lands on: the object's first collider.
Vec3 AimPoint(const engine::SceneObject& object) {
    // The collider's centre is in the object's own space and has to be transformed. An object
    // without a collider is aimed at by its position.
    if (auto* collider = object.GetComponent<engine::Collider>())
        return object.TransformPoint(collider->center);
    return object.Position();
}

// A place on the floor `range` metres from the target, on the side the quest is entered from.
Vec3 StandFacing(Pilot& pilot, BaseQuest& quest, Vec3 target, float range) {
    engine::SceneObject* start = pilot.ReadObject(quest, "startPos");
    // A quest without a start position is approached from where the player stands now.
    Vec3 from = start ? start->Position() : pilot.Feet();
    Vec3 away{from.x - target.x, 0, from.z - target.z};
    away = away.Normalized();
    // With the target at (10, 1, 5), the start at (10, 0, -3) and a range of 4, the direction is
    // (0, 0, -1) and the place asked for is (10, 0, 1), which OnNav then moves to the mesh if it
    // finds some nearby.
    return pilot.OnNav(Vec3{target.x, 0, target.z} + away * range);
}

bool QuestMovedOn(Pilot& pilot, int questIndex) {
    GameManager* game = pilot.Game();
    // A missing game counts as moved on, so a walk waiting for this also ends when the level goes
    // away.
    return !game || game->CurrentQuest() != questIndex;
}

BehaviourPtr Sequence(std::vector<BehaviourPtr> steps) {
    return std::make_unique<Steps>(std::move(steps));
}

template <class... B>
BehaviourPtr Sequence(B... behaviours) {
    // Behaviours are held by unique pointers, which an initializer list could not hand over, so
    // they are moved in one by one, in argument order.
    std::vector<BehaviourPtr> steps;
    (steps.push_back(std::move(behaviours)), ...);
    return Sequence(std::move(steps));
}

// Walk within range of a target, look at it, fire `hand` at it; then, unless `keep`, call the
// hand back.
BehaviourPtr ShootAt(Pilot& pilot, BaseQuest& quest, engine::SceneObject& target, Vec3 aim, Hand hand,
                     const std::string& what) {
    // The standing place and the aim are fixed now, when the plan is made. The chain stops at its
    // first failure, so the recall is reached only after the walk, the turn and the shot have
    // succeeded.
    return Sequence(
        std::make_unique<WalkTo>(StandFacing(pilot, quest, aim, kHandRange), 0.4f, "walking up to " + what),
        std::make_unique<Face>(aim, "aiming at " + what),
        std::make_unique<Fire>(hand, engine::ObjectRef(&target), "firing a hand at " + what),
        std::make_unique<Recall>(hand));
}

BehaviourPtr CollectStep(Pilot& pilot, BaseQuest& quest) {
    engine::SceneObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (engine::SceneObject* object : pilot.ReadObjects(quest, "collectableObjects")) {
        auto* collectable = object->GetComponent<CollectableObject>();
        // Collected objects are passed over here, which is what moves the quest on to the next
        // object at each new plan.
        if (!collectable || collectable->IsCollected()) continue;
        float distance = PlanarDistance(object->Position(), pilot.Feet());
        if (distance < best) {
            best = distance;
            nearest = object;
        }
    }
    if (!nearest) return nullptr;
    const std::string name = nearest->Name();
    // Switches and barriers are tested before the plain pick-up below, because they are worked
    // with a hand from a distance and not by walking onto them.
    if (nearest->GetComponent<Switch>())
        return ShootAt(pilot, quest, *nearest, AimPoint(*nearest), Hand::Blue, "the " + name);
    if (auto* barrier = nearest->GetComponent<SafeBarrier>()) {
        // The view is turned to the middle of the barrier's wall, while the object handed to the
        // shot is the barrier itself.
        engine::SceneObject* wall = pilot.ReadObject(*barrier, "wallCollider");
        if (!wall) return nullptr;
        return ShootAt(pilot, quest, *nearest, AimPoint(*wall), Hand::Red, "the " + name + " with the mace");
    }
    // The condition outlives this call, so it holds a reference that can be tested for null. An
    // object that has vanished counts as collected, which ends the walk.
    engine::Ref<CollectableObject> target(nearest->GetComponent<CollectableObject>());
    return std::make_unique<WalkTo>(nearest->Position(), 0.15f, "picking up the " + name,
                                    [target] { return target == nullptr || target->IsCollected(); });
}

BehaviourPtr ConnectStep(Pilot& pilot, BaseQuest& quest) {
    for (const char* field : {"holdable1", "holdable2"}) {
        engine::SceneObject* object = pilot.ReadObject(quest, field);
        auto* socket = object ? object->GetComponent<HandConnector>() : nullptr;
        // A socket that already has its hand is skipped, so the first call plans holdable1 and a
        // later one holdable2. When both are held, there is nothing left to do.
        if (!socket || socket->GetState()) continue;
        const Hand hand = socket->type == HandConnectorType::red ? Hand::Red : Hand::Blue;
        const std::string what = "the " + object->Name();
        engine::Ref<HandConnector> held(socket);
        const Vec3 aim = AimPoint(*object);
        // Unlike a plain shot, the hand stays out until the socket reports that it is held, and
        // only then is it called back. If that takes more than 12 seconds of game time, the wait
        // fails and the chain ends there.
        return Sequence(std::make_unique<WalkTo>(StandFacing(pilot, quest, aim, kHandRange), 0.4f,
                                                 "walking up to " + what),
                        std::make_unique<Face>(aim, "aiming at " + what),
                        std::make_unique<Fire>(hand, engine::ObjectRef(object), "resting a hand on " + what),
                        std::make_unique<WaitUntil>([held] { return held == nullptr || held->GetState(); },
                                                    12.0f, "holding a hand on " + what),
                        std::make_unique<Recall>(hand));
    }
    return nullptr;
}

BehaviourPtr EscapeStep(Pilot& pilot, BaseQuest& quest) {
    std::vector<engine::SceneObject*> doors = pilot.ReadObjects(quest, "doors");
    if (doors.empty()) return nullptr;
    engine::SceneObject& door = *doors.front();
    const int questIndex = quest.indexQuest;
    // The conditions below run long after this call, so they copy the pilot's address and the
    // quest's number and do not hold on to the quest. The pilot has to outlive the step.
    Pilot* pilotPtr = &pilot;
    engine::SceneObject* key = pilot.ReadObject(quest, "key");
    // Without a key the door needs no code: the player walks into it until the game's quest number
    // changes.
    if (!key) {
        return std::make_unique<WalkTo>(
            door.Position(), 0.05f, "walking through the " + door.Name(),
            [pilotPtr, questIndex] { return QuestMovedOn(*pilotPtr, questIndex); });
    }
    IngamePanelManager* panels = pilot.Panels();
    if (!panels || !panels->passwordPanel || !panels->passwordEnterPanel) return nullptr;
    engine::ObjectRef shown(&panels->passwordPanel->Object());
    engine::ObjectRef entry(&panels->passwordEnterPanel->Object());
    // An empty code means the key's panel is still to be read. Once there is a code, planning
    // skips the key and goes to the door.
    if (pilot.code.empty()) {
        // A code panel left open from an earlier key is closed first, so the one read is this key's.
        if (shown->ActiveInHierarchy()) {
            if (engine::SceneObject* close = ButtonCalling(*shown, "ActivePasswordPanel")) pilot.Tap(*close);
            // No step is handed out in this round; the next call looks at the panel again.
            return nullptr;
        }
        // The walk normally ends when the code panel opens, and reading starts on a following
        // tick.
        return Sequence(
            std::make_unique<WalkTo>(key->Position(), 0.1f, "taking the " + key->Name(),
                                     [shown] { return shown != nullptr && shown->ActiveInHierarchy(); }),
            std::make_unique<ReadCode>());
    }
    return Sequence(std::make_unique<WalkTo>(door.Position(), 0.05f, "walking into the code door",
                                             [entry, pilotPtr, questIndex] {
                                                 // Either the entry panel opens or the quest has
                                                 // already changed; without the second test the walk
                                                 // would go on pushing at a door that no longer
                                                 // matters.
                                                 return (entry != nullptr && entry->ActiveInHierarchy()) ||
                                                        QuestMovedOn(*pilotPtr, questIndex);
                                             }),
                    std::make_unique<EnterCode>());
}

BehaviourPtr ComputerStep(Pilot& pilot, BaseQuest& quest) {
    engine::SceneObject* object = pilot.ReadObject(quest, "computer");
    if (!object) return nullptr;
    // The component on the computer decides which game is played, not the quest's class, so both
    // quest types share this routine.
    if (auto* rps = object->GetComponent<RPSComputer>()) {
        if (!rps->buttonPaper) return nullptr;
        // The place is measured from a button and not from the computer's own position, since the
        // buttons are what the hands must reach.
        Vec3 stand = StandFacing(pilot, quest, rps->buttonPaper->Object().Position(), 3.0f);
        return Sequence(std::make_unique<WalkTo>(stand, 0.4f, "walking up to the computer"),
                        std::make_unique<PlayRps>(engine::Ref<RPSComputer>(rps)));
    }
    if (auto* wheel = object->GetComponent<WheelComputer>()) {
        if (!wheel->wheelButton) return nullptr;
        Vec3 stand = StandFacing(pilot, quest, wheel->wheelButton->Object().Position(), 3.0f);
        return Sequence(std::make_unique<WalkTo>(stand, 0.4f, "walking up to the wheel"),
                        std::make_unique<PlayWheel>(engine::Ref<WheelComputer>(wheel)));
    }
    return nullptr;
}

}  // namespace

BehaviourPtr NextStep(Pilot& pilot, BaseQuest& quest) {
    // The tests run in order and the first match wins, so a class derived from one of these is
    // planned as its base.
    if (dynamic_cast<CollectQuest*>(&quest)) return CollectStep(pilot, quest);
    if (dynamic_cast<ConnectQuest*>(&quest)) return ConnectStep(pilot, quest);
    if (dynamic_cast<EscapeQuest*>(&quest)) return EscapeStep(pilot, quest);
    if (dynamic_cast<RPSQuest*>(&quest) || dynamic_cast<WheelQuest*>(&quest))
        return ComputerStep(pilot, quest);
    return nullptr;  // a fight quest: nothing a player does completes it
}

}  // namespace autopilot
