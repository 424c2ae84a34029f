#include "game/interactables/CollectableObject.h"

#include "engine/core/SceneObject.h"
#include "game/chapter/GameManager.h"
#include "game/core/Tags.h"
#include "game/quests/InteractableReflection.h"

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
    if (GameManager::Instance->CurrentQuest() < _quest->indexQuest) return;
    if (_state) return;
    _state = true;
    OnCollected(false);
    _quest->OnDoStep(indexInQuest);
}

void CollectableObject::OnTriggerEnter(const engine::Contact& contact) {
    if (IsPlayerTouch(contact)) OnInteract();
}

bool CollectableObject::IsPlayerTouch(const engine::Contact& contact) {
    const engine::SceneObject* other = contact.other;
    if (!other) return false;
    return other->CompareTag(Tags::Player) || other->CompareTag(Tags::BlueHand) ||
           other->CompareTag(Tags::RedHand);
}

void CollectableObject::OnCollected(bool /*isInit*/) {
    Object().SetActive(false);
}

void CollectableObject::Reflect(engine::TypeBuilder<CollectableObject>& type) {
    type.Base<engine::Component>().Property("IsCollected", &CollectableObject::IsCollected);
    ReflectInteractable(type);
}
