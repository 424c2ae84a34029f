#include "game/player/InputComponent.h"

#include "engine/core/Reflection.h"
#include "game/core/TypeRegistration.h"

namespace Korvex::InputManager {

void InputComponent::OnPointerDown(const engine::PointerData& /*pointer*/) {
    isClick_ = true;
    isHold_ = true;
    ++presses_;
}

// Lifting or sliding off ends the hold only: the press stays latched until it is consumed.
void InputComponent::OnPointerUp(const engine::PointerData& /*pointer*/) {
    isHold_ = false;
}

void InputComponent::OnPointerEnter(const engine::PointerData& /*pointer*/) {
    if (holdable) isHold_ = true;
}

void InputComponent::OnPointerExit(const engine::PointerData& /*pointer*/) {
    isHold_ = false;
}

void InputComponent::Reflect(engine::TypeBuilder<InputComponent>& type) {
    type.Base<engine::Component>()
        .Field("type", &InputComponent::type)
        .Field("holdable", &InputComponent::holdable)
        .Property("IsClick", &InputComponent::IsClick)
        .Property("IsHold", &InputComponent::IsHold)
        .Operation("IsUse", &InputComponent::IsUse)
        .Operation("ProcessDone", &InputComponent::ProcessDone);
}

}  // namespace Korvex::InputManager

CLASPRIG_GAME_TYPE_NAMED(InputComponent, Korvex::InputManager::InputComponent);
