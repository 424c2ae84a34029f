#include "game/player/PlayerDriverCommands.h"

#include <cmath>
#include <string>

#include "engine/core/Json.h"
#include "engine/drive/Driver.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Joystick.h"
#include "game/player/CameraDragger.h"
#include "game/player/InputSystem.h"

namespace game {
namespace {

float ParseNumber(const std::string& word, const char* what) {
    try {
        std::size_t used = 0;
        float value = std::stof(word, &used);
        if (used == word.size() && std::isfinite(value)) return value;
    } catch (const std::exception&) {
    }
    throw engine::DriverError(std::string(what) + " must be a number, got \"" + word + "\"");
}

void NeedWords(const engine::DriverArgs& args, std::size_t count, const char* usage) {
    if (args.words.size() != count) throw engine::DriverError(std::string("usage: ") + usage);
}

engine::Json HoldJoystick(engine::World& world, const engine::DriverArgs& args) {
    NeedWords(args, 2, "joystick X Y");
    const engine::Vec2 value{ParseNumber(args.words[0], "X"), ParseNumber(args.words[1], "Y")};
    for (float component : {value.x, value.y}) {
        if (component < -1 || component > 1)
            throw engine::DriverError("joystick values must lie in -1..1, got " + args.words[0] + " " +
                                      args.words[1]);
    }
    auto* joystick = world.FindFirst<engine::Joystick>();
    if (!joystick) throw engine::DriverError("no active Joystick in the loaded scenes");
    joystick->SetHeld(value);
    return engine::Json::object();
}

engine::Json Look(engine::World& world, const engine::DriverArgs& args) {
    NeedWords(args, 2, "look DX DY");
    const engine::Vec2 delta{ParseNumber(args.words[0], "DX"), ParseNumber(args.words[1], "DY")};
    engine::Ref<CameraDragger> dragger = CameraDragger::Instance();
    if (dragger == nullptr)
        throw engine::DriverError("no active CameraDragger (look area) in the loaded scenes");
    std::string whyNot;
    if (!world.Service<engine::UiEventSystem>().QueueDrag(dragger->Object(), delta, whyNot))
        throw engine::DriverError(whyNot);
    return engine::Json::object();
}

engine::Json Press(engine::World& world, const engine::DriverArgs& args) {
    NeedWords(args, 1, "press Jump|Crouch|BlueHand|RedHand");
    using Korvex::InputManager::InputSystem;
    std::optional<Korvex::InputManager::InputType> type = Korvex::InputManager::ParseInputType(args.words[0]);
    if (!type)
        throw engine::DriverError("unknown button \"" + args.words[0] +
                                  "\", expected Jump, Crouch, BlueHand or RedHand");
    engine::Ref<InputSystem> inputs = InputSystem::Instance();
    if (inputs == nullptr) throw engine::DriverError("no active InputSystem in the loaded scenes");
    engine::Ref<Korvex::InputManager::InputComponent> button = inputs->GetInputComponent(*type);
    if (button == nullptr) throw engine::DriverError("the scene has no " + args.words[0] + " button");
    engine::SceneObject& object = button->Object();
    if (!object.ActiveInHierarchy()) throw engine::DriverError("the " + args.words[0] + " button is hidden");
    // A tap through the UI's own dispatch, down and up like a finger: whatever covers the
    // button takes it instead, as it would from a player.
    std::string whyNot;
    if (!world.Service<engine::UiEventSystem>().ClickObject(object, whyNot))
        throw engine::DriverError(whyNot);
    return engine::Json::object();
}

}  // namespace

void RegisterDriverCommands(engine::Driver& driver) {
    engine::World& world = driver.Driven().GetWorld();
    auto onWorld = [&world](engine::Json (*command)(engine::World&, const engine::DriverArgs&)) {
        return [&world, command](const engine::DriverArgs& args) { return command(world, args); };
    };
    driver.AddCommand("joystick", onWorld(HoldJoystick));
    driver.AddCommand("look", onWorld(Look));
    driver.AddCommand("press", onWorld(Press));
}

}  // namespace game
