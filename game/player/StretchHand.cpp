/*
 * Shows the player's launchers and passes shots on to them. Showing a hand also switches on its
 * touch button, so ShowHand relies on an active InputSystem and on the launcher reference being
 * set.
 */
#include "game/player/StretchHand.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/core/TypeRegistration.h"
#include "game/player/InputSystem.h"

using Korvex::InputManager::InputSystem;

// The test reads the object's own flag, so a launcher shown earlier counts as shown even while a
// parent is inactive.
bool StretchHand::ShowLauncher(HandShot& launcher, Hand hand) {
    if (launcher.Object().ActiveSelf()) return false;
    launcher.Object().SetActive(true);
    InputSystem::Instance()->ToggleUIHand(hand, true);
    return true;
}

bool StretchHand::ShowHand(Hand hand) {
    switch (hand) {
        case Hand::Blue:
            return ShowLauncher(*blueHand, hand);
        case Hand::Red:
            return ShowLauncher(*redHand, hand);
        case Hand::Mace:
            redHand->ShowWeapon(Hand::Mace);
            InputSystem::Instance()->ToggleUIHand(Hand::Mace, true);
            return true;
    }
    return false;
}

// Hand::Mace matches neither branch and fires nothing.
void StretchHand::Shot(Hand hand) {
    if (hand == Hand::Red) {
        redHand->Shoot();
    } else if (hand == Hand::Blue) {
        blueHand->Shoot();
    }
}

bool StretchHand::AnyHandReady() const {
    // The tests run in order, so an empty reference is never followed and a launcher still hidden
    // is not asked whether it is ready.
    auto ready = [](const engine::Ref<HandShot>& launcher) {
        return launcher && launcher->Object().ActiveInHierarchy() && launcher->IsReadyToShot();
    };
    return ready(blueHand) || ready(redHand);
}

void StretchHand::Reflect(engine::TypeBuilder<StretchHand>& type) {
    type.Base<engine::Component>()
        .Field("blueHand", &StretchHand::blueHand)
        .Field("redHand", &StretchHand::redHand)
        .Operation("ShowHand", &StretchHand::ShowHand)
        .Operation("Shot", &StretchHand::Shot);
}

CLASPRIG_GAME_TYPE(StretchHand);
