/*
 * Runs a hold as a toggle: entering and leaving the trigger both call OnInteract, and holdingIE
 * tells it whether to start the OnHolding sequence or stop it. A sequence that runs to its end
 * flips the state and reports the step, and later contacts are then ignored.
 */
#include "game/interactables/HoldableObject.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/quests/InteractableReflection.h"
#include "game/quests/PlayerTouch.h"

void HoldableObject::SetUp_DefaultState(int index, bool defaultState) {
    indexInQuest = index;
    if (defaultState) {
        _state = true;
        ToCompletedState();
    } else {
        ToResetState();
    }
}

void HoldableObject::SetUp_DefaultState(engine::Ref<BaseQuest> baseQuest, int index, bool defaultState) {
    _quest = baseQuest;
    SetUp_DefaultState(index, defaultState);
}

void HoldableObject::OnInteract() {
    if (_state) return;
    // The sequence may also have ended without flipping the state, as HandConnector's does for a
    // quest that lies ahead. Leaving then clears the handle and the look, so the next touch starts
    // a new hold.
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

// An override must give the same answer on entering and on leaving, or the toggle falls out of
// step.
bool HoldableObject::Qualifies(const engine::Contact& contact) const {
    return IsPlayerTouch(contact);
}

engine::Sequence HoldableObject::OnHolding() {
    co_await engine::WaitSeconds{holdingTime};
    _state = !_state;
    // A plain holdable does not ask whether its quest is current: it only ever belongs to one.
    if (_state && _quest) _quest->OnDoStep(indexInQuest);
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
