/*
 * Passes device input on to the on-screen widgets. Each call looks its widget up anew, so no
 * reference is held across a scene change, and a missing widget ends the call quietly; an unknown
 * button name is logged.
 */
#include "game/player/PlayerTouchControls.h"

#include "engine/core/Log.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiEventSystem.h"
#include "game/player/CameraDragger.h"
#include "game/player/InputSystem.h"

namespace game {

void PlayerTouchControls::HoldStick(engine::Vec2 value) {
    auto* joystick = world_.FindFirst<engine::Joystick>();
    // A thumb on the stick wins over the keys.
    if (joystick && !joystick->IsGrabbed()) joystick->SetHeld(value);
}

void PlayerTouchControls::Look(engine::Vec2 delta) {
    engine::Ref<CameraDragger> dragger = CameraDragger::Instance();
    if (dragger == nullptr) return;
    std::string whyNot;
    world_.Service<engine::UiEventSystem>().QueueDrag(dragger->Object(), delta, whyNot);
}

void PlayerTouchControls::SetButton(std::string_view button, bool down) {
    using Korvex::InputManager::InputSystem;
    const auto type = Korvex::InputManager::ParseInputType(button);
    if (!type) {
        engine::log::Error(
            "Input: no touch button is called \"{}\" (expected Jump, Crouch, BlueHand or RedHand)", button);
        return;
    }
    // The finger follows from the button alone, so a release names the same finger as its press:
    // an input type of value 2 gives 2002.
    const int finger = kFirstButtonFinger + static_cast<int>(*type);
    engine::UiEventSystem& ui = world_.Service<engine::UiEventSystem>();
    // Handled before any widget lookup, so the finger is let go even if the button has vanished
    // since the press.
    if (!down) {
        ui.ReleaseFinger(finger);
        return;
    }
    engine::Ref<InputSystem> inputs = InputSystem::Instance();
    if (inputs == nullptr) return;
    engine::Ref<Korvex::InputManager::InputComponent> widget = inputs->GetInputComponent(*type);
    if (widget == nullptr) return;
    std::string whyNot;
    ui.PressObject(widget->Object(), finger, whyNot);  // a hidden button takes no press
}

}  // namespace game
