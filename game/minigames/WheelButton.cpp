/*
 * Turns a hand entering the button's trigger into a play on the wheel computer handed over through
 * Init; with no owner yet, or with a play still running, the touch is simply dropped.
 */
#include "game/minigames/WheelButton.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/minigames/WheelComputer.h"
#include "game/quests/PlayerTouch.h"

void WheelButton::Init(engine::Ref<WheelComputer> owner) {
    _owner = owner;
}

void WheelButton::OnTriggerEnter(const engine::Contact& contact) {
    if (_owner == nullptr || _owner->isLoadingResult) return;
    if (!IsHandTouch(contact)) return;
    _owner->StartPlay();
}

void WheelButton::Reflect(engine::TypeBuilder<WheelButton>& type) {
    type.Base<engine::Component>()
        .Field("_owner", &WheelButton::_owner, 0)
        .Operation("Init", &WheelButton::Init);
}
