/*
 * Shows the one hand model that matches the pickup's kind and, once collected, hands that kind to
 * the character's hand launcher. Collection arrives through the base class, either from a touch or
 * from the set-up of a cleared quest. Both routes grant the hand, so a restored chapter leaves the
 * player equipped; only the sound differs.
 */
#include "game/interactables/Clasprig.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/core/ChapterFlow.h"
#include "game/core/TypeRegistration.h"
#include "game/player/MyCharacterController.h"
#include "game/player/StretchHand.h"

void Clasprig::OnFirstFrame() {
    if (blueHand) blueHand->SetActive(hand == Hand::Blue);
    if (redHand) redHand->SetActive(hand == Hand::Red);
    if (maceHand) maceHand->SetActive(hand == Hand::Mace);
}

void Clasprig::OnCollected(bool isInit) {
    ChapterFlow* flow = ChapterFlowOf(GetWorld());
    engine::SceneObject* character = flow != nullptr ? flow->Character() : nullptr;
    MyCharacterController* controller =
        character != nullptr ? character->GetComponent<MyCharacterController>() : nullptr;
    if (controller && controller->stretchHand) {
        // Only a hand the player did not have yet is worth the pickup sound.
        if (controller->stretchHand->ShowHand(hand) && !isInit) SoundManager::Play(AudioKey::Clasprig_On);
    } else {
        engine::log::Error("Clasprig '{}': the chapter's character has no hand launcher to give the hand to",
                           Object().Name());
    }
    // The pickup disappears even when no launcher was found, since the base class has already
    // marked it collected.
    Object().SetActive(false);
}

void Clasprig::Reflect(engine::TypeBuilder<Clasprig>& type) {
    type.Base<CollectableObject>()
        .Field("blueHand", &Clasprig::blueHand)
        .Field("redHand", &Clasprig::redHand)
        .Field("maceHand", &Clasprig::maceHand)
        .Field("hand", &Clasprig::hand);
}

CLASPRIG_CONTENT_KIND(Clasprig);
