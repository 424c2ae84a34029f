/*
 * Sweeps the scene once for touch buttons, files each under its type, and answers queries about
 * presses from that table. The public button methods reach the table through Find, so a missing
 * button reads as not pressed and a command to it does nothing. Reading leaves a press latched
 * until ProcessDone clears it, so a caller must read all the buttons it cares about before that
 * call.
 */
#include "game/player/InputSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/TypeRegistration.h"

namespace Korvex::InputManager {
namespace {

// Indexed by the enum's numeric value, so the order here has to follow the enum: both
// InputTypeName and ParseInputType depend on it.
constexpr std::array<const char*, kInputTypeCount> kTypeNames{"Jump", "Crouch", "BlueHand", "RedHand"};

// Guards the arrays that are indexed by type: with a count of 4, the values 0 to 3 pass, while -1
// and 4 are refused.
bool IsKnown(InputType type) {
    auto value = static_cast<int>(type);
    return value >= 0 && value < kInputTypeCount;
}

}  // namespace

const char* InputTypeName(InputType type) {
    return IsKnown(type) ? kTypeNames[static_cast<int>(type)] : "?";
}

// The match is exact and case-sensitive: "Crouch" gives the value 1, while "crouch", an empty name
// or the "?" of InputTypeName gives no value.
std::optional<InputType> ParseInputType(std::string_view name) {
    for (int i = 0; i < kInputTypeCount; ++i) {
        if (name == kTypeNames[i]) return static_cast<InputType>(i);
    }
    return std::nullopt;
}

void InputSystem::OnCreate() {
    HumbleSingleton::OnCreate();
    RegisterButtons();
}

void InputSystem::RegisterButtons() {
    // The slots are filled nowhere else, so a button that appears after this sweep stays unknown
    // to Find.
    for (InputComponent* button : GetWorld().FindAll<InputComponent>(true)) {
        if (!IsKnown(button->type)) {
            engine::log::Error("InputSystem: button {} has the unknown type {}; it is left out",
                               button->Object().Path(), static_cast<int>(button->type));
            continue;
        }
        engine::Ref<InputComponent>& slot = inputConponents_[static_cast<int>(button->type)];
        if (slot != nullptr) {
            // One button per type: the players' presses must all land on the one the game reads.
            engine::log::Error("InputSystem: {} is a second {} button besides {}; the first one is kept",
                               button->Object().Path(), InputTypeName(button->type), slot->Object().Path());
            continue;
        }
        slot = button;
    }
}

InputComponent* InputSystem::Find(InputType type) {
    if (!IsKnown(type)) {
        engine::log::Error("InputSystem: there is no input type {}", static_cast<int>(type));
        return nullptr;
    }
    const int index = static_cast<int>(type);
    InputComponent* button = inputConponents_[index].Get();
    // The flag is kept per type and never cleared, so a missing Jump button does not silence the
    // report of a missing Crouch button.
    if (!button && !reportedMissing_[index]) {
        // Every frame asks for all four buttons; one line is enough to tell the scene lacks one.
        reportedMissing_[index] = true;
        engine::log::Error("InputSystem: the scene has no {} button; it reads as never pressed",
                           InputTypeName(type));
    }
    return button;
}

bool InputSystem::GetInput(InputType type) {
    InputComponent* button = Find(type);
    return button && button->IsClick();
}

bool InputSystem::GetInputHold(InputType type) {
    InputComponent* button = Find(type);
    return button && button->IsHold();
}

void InputSystem::ProcessDone() {
    // Clears only the click latch. A finger still resting on a button keeps GetInputHold true, but
    // GetInput stays false until the next press.
    for (InputType type : {InputType::Jump, InputType::Crouch, InputType::BlueHand, InputType::RedHand}) {
        if (InputComponent* button = Find(type)) button->ProcessDone();
    }
}

engine::Ref<InputComponent> InputSystem::GetInputComponent(InputType type) {
    return Find(type);
}

// Hiding a button keeps it registered and keeps its latch; shown again it takes presses again.
void InputSystem::Active(InputType type, bool active) {
    if (InputComponent* button = Find(type)) button->Object().SetActive(active);
}

void InputSystem::ToggleUIHand(Hand hand, bool isActive) {
    switch (hand) {
        case Hand::Blue:
            Active(InputType::BlueHand, isActive);
            break;
        case Hand::Red:
            Active(InputType::RedHand, isActive);
            break;
        default:
            break;
    }
}

void InputSystem::Reflect(engine::TypeBuilder<InputSystem>& type) {
    type.Base<engine::Component>()
        .Operation("GetInput", &InputSystem::GetInput)
        .Operation("GetInputHold", &InputSystem::GetInputHold)
        .Operation("ProcessDone", &InputSystem::ProcessDone)
        .Operation("GetInputComponent", &InputSystem::GetInputComponent)
        .Operation("Active", &InputSystem::Active)
        .Operation("ToggleUIHand", &InputSystem::ToggleUIHand)
        .Operation("GetAxis01", &InputSystem::GetAxis01);
}

}  // namespace Korvex::InputManager

CLASPRIG_GAME_TYPE_NAMED(InputSystem, Korvex::InputManager::InputSystem);
