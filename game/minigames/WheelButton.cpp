/*
 * Passes a hand's touch on to the wheel computer as a play, once Init has given it an owner.
 */
#include "game/minigames/WheelButton.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/core/PlayerTouch.h"
#include "game/core/TypeRegistration.h"
#include "game/minigames/WheelComputer.h"

void WheelButton::Init(engine::Ref<WheelComputer> owner) {
    owner_ = owner;
}

void WheelButton::OnTriggerEnter(const engine::Contact& contact) {
    // A touch during a play is dropped, not queued; the hand has to enter again afterwards.
    if (owner_ == nullptr || owner_->isLoadingResult) return;
    if (!IsHandTouch(contact)) return;
    owner_->StartPlay();
}

void WheelButton::Reflect(engine::TypeBuilder<WheelButton>& type) {
    type.Base<engine::Component>()
        .Field("_owner", &WheelButton::owner_, 0)
        .Operation("Init", &WheelButton::Init);
}

CLASPRIG_GAME_TYPE(WheelButton);
