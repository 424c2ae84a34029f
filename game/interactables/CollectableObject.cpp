/*
 * Turns a touch into one finished quest step and keeps state_ as the guard against a second
 * report. A quest first calls SetUp_DefaultState, which stores the step index; touches then go
 * through OnInteract. Derived classes change only the look, by overriding OnCollected.
 */
#include "game/interactables/CollectableObject.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/core/InteractableReflection.h"
#include "game/core/PlayerTouch.h"
#include "game/core/TypeRegistration.h"

void CollectableObject::SetUp_DefaultState(int index, bool defaultState) {
    indexInQuest = index;
    // A step already done shows its collected look but is not reported again.
    if (!defaultState) return;
    state_ = true;
    OnCollected(true);
}

void CollectableObject::OnInteract() {
    if (quest_ == nullptr) {
        engine::log::Error("Collectable '{}' touched, but no quest set it up", Object().Name());
        return;
    }
    // Returning before state_ changes keeps the object collectable once its quest becomes current.
    if (quest_->LiesAhead()) return;
    if (state_) return;
    // Set before OnCollected because overrides may read it, as Switch does to pick its materials.
    state_ = true;
    OnCollected(false);
    quest_->OnDoStep(indexInQuest);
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

CLASPRIG_GAME_TYPE(CollectableObject);
