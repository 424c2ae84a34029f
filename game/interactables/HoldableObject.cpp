/*
 * Runs a timed hold as a sequence that trigger contacts start and stop. Entry and exit both call
 * OnInteract, which decides by state_ and holdingIE what the contact means. Derived classes vary
 * who qualifies, what the hold does and how the idle and completed looks appear.
 */
#include "game/interactables/HoldableObject.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/InteractableReflection.h"
#include "game/core/PlayerTouch.h"
#include "game/core/TypeRegistration.h"

void HoldableObject::SetUp_DefaultState(int index, bool defaultState) {
    indexInQuest = index;
    if (defaultState) {
        state_ = true;
        ToCompletedState();
    } else {
        ToResetState();
    }
}

void HoldableObject::OnInteract() {
    // Once done, later exits and entries change nothing, so leaving cannot undo the completed
    // look.
    if (state_) return;
    // Stopping discards the progress: with a 3 second hold, leaving after 2 and returning starts
    // again at zero. The id must be cleared here, or the next contact would stop again instead of
    // starting.
    if (holdingIE) {
        GetWorld().Sequences().Stop(*holdingIE);
        holdingIE.reset();
        ToResetState();
        return;
    }
    holdingIE = GetWorld().Sequences().Start(OnHolding(), this);
}

void HoldableObject::OnTriggerEnter(const engine::Contact& contact) {
    if (Qualifies(contact)) OnInteract();
}

void HoldableObject::OnTriggerExit(const engine::Contact& contact) {
    if (Qualifies(contact)) OnInteract();
}

bool HoldableObject::Qualifies(const engine::Contact& contact) const {
    return IsPlayerTouch(contact);
}

engine::Sequence HoldableObject::OnHolding() {
    co_await engine::WaitSeconds{holdingTime};
    // OnInteract starts a hold only while state_ is false, so this flip marks it done.
    state_ = !state_;
    // A plain holdable does not ask whether its quest is current: it only ever belongs to one.
    if (state_ && quest_) quest_->OnDoStep(indexInQuest);
}

void HoldableObject::Reflect(engine::TypeBuilder<HoldableObject>& type) {
    type.Base<engine::Component>()
        .Field("holdingTime", &HoldableObject::holdingTime)
        .Property("State", &HoldableObject::GetState)
        .Operation("GetState", &HoldableObject::GetState)
        .Operation("ToResetState", &HoldableObject::ToResetState)
        .Operation("ToCompletedState", &HoldableObject::ToCompletedState);
    ReflectInteractable(type);
}

CLASPRIG_GAME_TYPE(HoldableObject);
