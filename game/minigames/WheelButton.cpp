#include "game/minigames/WheelButton.h"

#include "engine/core/SceneObject.h"
#include "game/core/Tags.h"
#include "game/minigames/WheelComputer.h"

void WheelButton::Init(engine::Ref<WheelComputer> owner) {
    _owner = owner;
}

void WheelButton::OnTriggerEnter(const engine::Contact& contact) {
    if (_owner == nullptr || _owner->isLoadingResult) return;
    if (contact.other == nullptr ||
        !(contact.other->CompareTag(Tags::BlueHand) || contact.other->CompareTag(Tags::RedHand))) {
        return;
    }
    _owner->StartPlay();
}

void WheelButton::Reflect(engine::TypeBuilder<WheelButton>& type) {
    type.Base<engine::Component>()
        .Field("_owner", &WheelButton::_owner, 0)
        .Operation("Init", &WheelButton::Init);
}
