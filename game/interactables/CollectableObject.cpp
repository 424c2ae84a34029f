/*
 * Takes an object from waiting to collected, either by a touch or silently when a cleared quest
 * sets it up. Set-up stores the quest and the step index that a later touch reports with. Only the
 * touch path reports a step.
 */
#include "game/interactables/CollectableObject.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/quests/InteractableReflection.h"
#include "game/quests/PlayerTouch.h"

void CollectableObject::SetUp_DefaultState(int index, bool defaultState) {
    indexInQuest = index;
    if (!defaultState) return;
    _state = true;
    OnCollected(true);
}

void CollectableObject::SetUp_DefaultState(engine::Ref<BaseQuest> baseQuest, int index, bool defaultState) {
    _quest = baseQuest;
    SetUp_DefaultState(index, defaultState);
}

void CollectableObject::OnInteract() {
    if (_quest == nullptr) {
        engine::log::Error("Collectable '{}' touched, but no quest set it up", Object().Name());
        return;
    }
    // Returns before the state changes, so the object can still be collected once its quest is
    // current.
    if (_quest->LiesAhead()) return;
    if (_state) return;
    // Set before the look and the report, so a further contact during either does not report the
    // step twice.
    _state = true;
    OnCollected(false);
    _quest->OnDoStep(indexInQuest);
}

void CollectableObject::OnTriggerEnter(const engine::Contact& contact) {
    if (IsPlayerTouch(contact)) OnInteract();
}

void CollectableObject::OnCollected(bool /*isInit*/) {
    Object().SetActive(false);
}

void CollectableObject::Reflect(engine::TypeBuilder<CollectableObject>& type) {
    type.Base<engine::Component>().Property("IsCollected", &CollectableObject::IsCollected);
    ReflectInteractable(type);
}
