/*
 * Turns a chapter script's staging decisions into calls on monsters, hands, sounds and ads. The
 * functions keep no state: they work on the reference passed in or on a singleton looked up during
 * the call. The monster setters resolve their reference through one helper and return early when
 * it is empty, so a script can carry on with its next step.
 */
#include "game/chapter/ChapterStaging.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/chapter/GameManager.h"
#include "game/player/InputSystem.h"
#include "game/player/MyCharacterController.h"
#include "game/player/StretchHand.h"
#include "game/services/AdsManager.h"

namespace chapter_staging {

namespace {

// Returns null after logging an empty reference, so callers must test the result. `what` completes
// the message, as in "no monster set to teleport".
Grimble* Monster(const engine::Ref<Grimble>& monster, const char* what) {
    Grimble* grimble = monster.Get();
    if (grimble == nullptr) engine::log::Error("Chapter script: no monster set to {}", what);
    return grimble;
}

}  // namespace

void SetPresent(const engine::Ref<Grimble>& monster, bool present) {
    if (Grimble* grimble = Monster(monster, "show or hide")) grimble->Object().SetActive(present);
}

// Switches the Grimble component alone and leaves its scene object active, whereas SetPresent
// switches the whole object.
void SetChasing(const engine::Ref<Grimble>& monster, bool chasing) {
    if (Grimble* grimble = Monster(monster, "start or stop chasing")) grimble->SetEnabled(chasing);
}

void SetAnimated(const engine::Ref<Grimble>& monster, bool animated) {
    Grimble* grimble = Monster(monster, "animate");
    if (grimble == nullptr) return;
    if (grimble->animator == nullptr) {
        engine::log::Error("Chapter script: monster '{}' has no animator set", grimble->Object().Name());
        return;
    }
    grimble->animator->SetEnabled(animated);
}

void SetDeadly(const engine::Ref<Grimble>& monster, bool deadly) {
    Grimble* grimble = Monster(monster, "arm or disarm");
    if (grimble == nullptr) return;
    if (grimble->collider == nullptr) {
        engine::log::Error("Chapter script: monster '{}' has no collider set", grimble->Object().Name());
        return;
    }
    grimble->collider->SetEnabled(deadly);
}

// The switches are independent: a monster without an animator still gets its chase and collider
// set. An empty reference is logged three times, once per switch.
void SetHunting(const engine::Ref<Grimble>& monster, bool hunting) {
    SetChasing(monster, hunting);
    SetAnimated(monster, hunting);
    SetDeadly(monster, hunting);
}

// An empty reference is a valid answer here and is not logged, so Scare can pass the result
// straight on.
std::optional<engine::Vec3> WhereIs(const engine::Ref<Grimble>& monster) {
    if (monster == nullptr) return std::nullopt;
    return monster->Object().Position();
}

void Teleport(const engine::Ref<Grimble>& monster, const engine::ObjectRef& point) {
    Grimble* grimble = Monster(monster, "teleport");
    if (grimble == nullptr) return;
    const engine::SceneObject* target = point.Get();
    if (target == nullptr) {
        engine::log::Error("Chapter script: monster '{}' has no appearance point set",
                           grimble->Object().Name());
        return;
    }
    grimble->TransportTo(target->Position(), target->Rotation());
}

void ToggleHandButton(Hand hand, bool shown) {
    auto input = Korvex::InputManager::InputSystem::Instance();
    if (input == nullptr) {
        engine::log::Error("Chapter script: no input system for the hand buttons");
        return;
    }
    input->ToggleUIHand(hand, shown);
}

void GiveHand(Hand hand) {
    // Each link from the manager to the controller is tested before the next is followed, so a
    // break anywhere ends in the one error below.
    engine::SceneObject* character =
        GameManager::Instance != nullptr ? GameManager::Instance->character.Get() : nullptr;
    auto* controller = character ? character->GetComponent<MyCharacterController>() : nullptr;
    if (controller == nullptr || controller->stretchHand == nullptr) {
        engine::log::Error("Chapter script: no character with a hand launcher to give a hand to");
        return;
    }
    controller->stretchHand->ShowHand(hand);
}

void Scare(const engine::Ref<Grimble>& monster) {
    // Bg_High and Alert both have the value 0; PlayMusic and Play decide which clip list that 0
    // indexes, so the keys must stay with their calls.
    SoundManager::PlayMusic(AudioKey::Bg_High);
    SoundManager::Play(AudioKey::Alert, WhereIs(monster));
    SoundManager::PlayLoop(AudioKey::Grimble_Growl, 3, WhereIs(monster));
    SoundManager::Vibrate(VibrationType::light);
}

void ShowInterstitial() {
    if (AdsManager::Instance == nullptr) {
        engine::log::Info("Chapter script: no ads manager; the interstitial is skipped");
        return;
    }
    AdsManager::Instance->ShowInterstitial();
}

}  // namespace chapter_staging
