// A connect quest: each socket not yet held gets a hand of its colour rested on it until it
// holds.

#include "app/autopilot/Hands.h"
#include "app/autopilot/Movement.h"
#include "app/autopilot/Pilot.h"
#include "app/autopilot/PlanStep.h"
#include "app/autopilot/PlanSupport.h"
#include "engine/core/SceneObject.h"
#include "game/interactables/HandConnector.h"

namespace autopilot {
namespace {

// Plans for one socket per call, since the loop returns at the first that is present and not yet
// held. With holdable1 held, the next call skips it and plans for holdable2; once neither is left
// to do, the result is nullptr.
BehaviourPtr ConnectQuestStep(Pilot& pilot, BaseQuest& quest, engine::Component&) {
    for (const char* field : {"holdable1", "holdable2"}) {
        engine::SceneObject* object = pilot.ReadObject(quest, field);
        auto* socket = object ? object->GetComponent<HandConnector>() : nullptr;
        if (!socket || socket->GetState()) continue;
        // Any type other than red gets the blue hand.
        const Hand hand = socket->type == HandConnectorType::red ? Hand::Red : Hand::Blue;
        const std::string what = "the " + object->Name();
        // The wait runs long after this call, so it keeps a Ref rather than the bare pointer, and
        // a socket that has gone ends the wait.
        engine::Ref<HandConnector> held(socket);
        const engine::Vec3 aim = AimPoint(*object);
        // Recall comes after the wait so the hand stays on the socket until GetState turns true.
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

}  // namespace
}  // namespace autopilot

AUTOPILOT_PLAN_STEP(ConnectQuest, ConnectQuestStep);
