#include "game/quests/Door.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/VisibilityZone.h"
#include "game/audio/SoundManager.h"
#include "game/core/InteractableReflection.h"
#include "game/core/Tags.h"
#include "game/core/TypeRegistration.h"

void Door::SetUp_DefaultState(int index, bool defaultState) {
    indexInQuest_ = index;
    if (defaultState) {
        // Marked open before the opening runs, so the opening makes no sound.
        state_ = true;
        OpenDoor();
    }
}

void Door::OnInteract() {
    // A door of a quest that lies ahead stays shut whatever touches it.
    if (quest_ != nullptr && quest_->LiesAhead()) return;
    if (state_) return;
    if (needPassword) {
        if (quest_ == nullptr) {
            engine::log::Error("Door '{}' needs a password but belongs to no quest", Object().Name());
            return;
        }
        quest_->OnDoStep(indexInQuest_);
        return;
    }
    OpenDoor();
}

void Door::UnlockPasword() {
    needPassword = false;
    OnInteract();
}

void Door::OnTriggerEnter(const engine::Contact& contact) {
    // Only the player's body walks into a door; hands bounce off it.
    if (!needPassword || contact.other == nullptr) return;
    if (contact.other->CompareTag(Tags::Player)) OnInteract();
}

void Door::OpenDoor() {
    if (animator != nullptr) animator->SetTrigger("Open");
    // The rooms either side are seen through the doorway from the moment the door swings.
    if (auto* doorway = Object().GetComponent<engine::VisibilityPortal>()) doorway->open = true;
    GetWorld().Sequences().Start(OpenSequence(), this);
}

engine::Sequence Door::OpenSequence() {
    co_await engine::WaitSeconds{kOpenDelaySeconds};
    // A second interaction during the wait finds the door still closed and starts another
    // opening; the first one to get here marks it open, so the sound plays once.
    // A door built without a blocking collider still opens (and sounds) once.
    const bool colliderBlocks = doorCollider == nullptr || doorCollider->Enabled();
    if (colliderBlocks && !state_) {
        SoundManager::Play(AudioKey::Door_Open, Object().Position());
        state_ = true;
    }
    if (doorCollider != nullptr) doorCollider->SetEnabled(false);
}

void Door::Reflect(engine::TypeBuilder<Door>& type) {
    type.Base<engine::Component>()
        .Field("needPassword", &Door::needPassword)
        .Field("animator", &Door::animator)
        .Field("doorCollider", &Door::doorCollider)
        .Operation("UnlockPasword", &Door::UnlockPasword);
    ReflectInteractable(type);
}

CLASPRIG_CONTENT_KIND(Door);
