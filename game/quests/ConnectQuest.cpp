/*
 * Ties the exit door and one or two sockets to the quest and completes it from the sockets' own
 * state. OnDoStep and OnBecameCurrent ask the same question, so no step is stored and the order of
 * events does not matter.
 */
#include "game/quests/ConnectQuest.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/core/TypeRegistration.h"

void ConnectQuest::SetUp_DefaultState() {
    // A connect quest always has its exit door.
    if (outDoor != nullptr) {
        outDoor->SetUp_DefaultState(this, 0, IsCleared());
    } else {
        engine::log::Error("ConnectQuest on '{}': outDoor is not set", Object().Name());
    }
    if (holdable1 == nullptr) {
        engine::log::Error("ConnectQuest on '{}': holdable1 is not set; the quest cannot be done",
                           Object().Name());
    } else {
        holdable1->SetUp_DefaultState(this, 1, IsCleared());
    }
    // The second socket is optional, so its absence is not logged.
    if (holdable2 != nullptr) holdable2->SetUp_DefaultState(this, 2, IsCleared());
}

void ConnectQuest::OnDoStep(int /*indexInQuest*/) {
    // The sockets' own done flags are the progress; whichever reports, read them both.
    if (EverySocketDone()) OnComplete();
}

void ConnectQuest::OnBecameCurrent() {
    if (EverySocketDone()) OnComplete();
}

// A missing first socket counts as not done, a missing second one as done: with only holdable1
// set, its state alone decides.
bool ConnectQuest::EverySocketDone() const {
    if (holdable1 == nullptr || !holdable1->GetState()) return false;
    return holdable2 == nullptr || holdable2->GetState();
}

void ConnectQuest::Reflect(engine::TypeBuilder<ConnectQuest>& type) {
    type.Base<MiniGameQuest>()
        .Field("holdable1", &ConnectQuest::holdable1)
        .Field("holdable2", &ConnectQuest::holdable2);
}

CLASPRIG_CONTENT_KIND(ConnectQuest);
