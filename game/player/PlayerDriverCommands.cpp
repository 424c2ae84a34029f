/*
 * Turns text commands into the widget input a finger would give. Each handler checks its
 * arguments, looks up its widget in the running scenes and hands the input over; a failure on the
 * way throws a DriverError with a readable reason, and an empty JSON object means the input was
 * accepted. The table at the end binds the command words to the handlers.
 */
#include "game/player/PlayerDriverCommands.h"

#include <string>

#include "engine/core/Json.h"
#include "engine/drive/Driver.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Joystick.h"
#include "game/player/CameraDragger.h"
#include "game/player/InputSystem.h"

namespace game {
namespace {

engine::Json HoldJoystick(engine::Driver& driver, const engine::DriverArgs& args) {
    args.ExpectCount(2, 2, "joystick X Y");
    const engine::Vec2 value{args.Number(0, "X"), args.Number(1, "Y")};
    for (float component : {value.x, value.y}) {
        // Both ends are allowed: 1 and -1 pass, while 1.01 throws before the joystick is looked
        // up, so a bad value leaves the stick as it was.
        if (component < -1 || component > 1)
            throw engine::DriverError("joystick values must lie in -1..1, got " + args.JoinAll());
    }
    auto* joystick = driver.Driven().GetWorld().FindFirst<engine::Joystick>();
    if (!joystick) throw engine::DriverError("no active Joystick in the loaded scenes");
    joystick->SetHeld(value);
    return engine::Json::object();
}

engine::Json Look(engine::Driver& driver, const engine::DriverArgs& args) {
    args.ExpectCount(2, 2, "look DX DY");
    const engine::Vec2 delta{args.Number(0, "DX"), args.Number(1, "DY")};
    engine::Ref<CameraDragger> dragger = CameraDragger::Instance();
    if (dragger == nullptr)
        throw engine::DriverError("no active CameraDragger (look area) in the loaded scenes");
    std::string whyNot;
    // The drag is only queued here. A refusal comes back as text in whyNot, which becomes the
    // command's error.
    if (!driver.Driven().GetWorld().Service<engine::UiEventSystem>().QueueDrag(dragger->Object(), delta,
                                                                               whyNot))
        throw engine::DriverError(whyNot);
    return engine::Json::object();
}

engine::Json Press(engine::Driver& driver, const engine::DriverArgs& args) {
    args.ExpectCount(1, 1, "press Jump|Crouch|BlueHand|RedHand");
    const std::string& name = args.Word(0);
    using Korvex::InputManager::InputSystem;
    // Parsed before the scene is searched, so a misspelt name is reported as such even where no
    // InputSystem is active.
    std::optional<Korvex::InputManager::InputType> type = Korvex::InputManager::ParseInputType(name);
    if (!type)
        throw engine::DriverError("unknown button \"" + name +
                                  "\", expected Jump, Crouch, BlueHand or RedHand");
    engine::Ref<InputSystem> inputs = InputSystem::Instance();
    if (inputs == nullptr) throw engine::DriverError("no active InputSystem in the loaded scenes");
    engine::Ref<Korvex::InputManager::InputComponent> button = inputs->GetInputComponent(*type);
    if (button == nullptr) throw engine::DriverError("the scene has no " + name + " button");
    engine::SceneObject& object = button->Object();
    // Tested ahead of the click, so a button hidden by itself or through a parent gets its own
    // plain message.
    if (!object.ActiveInHierarchy()) throw engine::DriverError("the " + name + " button is hidden");
    // A tap through the UI's own dispatch, down and up like a finger: whatever covers the
    // button takes it instead, as it would from a player.
    std::string whyNot;
    if (!driver.Driven().GetWorld().Service<engine::UiEventSystem>().ClickObject(object, whyNot))
        throw engine::DriverError(whyNot);
    return engine::Json::object();
}

const engine::NamedDriverCommand kPlayerCommands[] = {
    {"joystick", HoldJoystick},
    {"look", Look},
    {"press", Press},
};

}  // namespace

// The span views a constant array with static storage, so callers may keep it for the whole run.
std::span<const engine::NamedDriverCommand> PlayerDriverCommands() {
    return kPlayerCommands;
}

}  // namespace game
