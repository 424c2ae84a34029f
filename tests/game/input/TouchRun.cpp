/*
 * Runs the touch fixture headless and keeps what its probe components saw for the tests to
 * compare. The probes write to static members, which outlive a scene, so each construction clears
 * them before loading. A reading is opened in the frame step and gets its look movement after the
 * frame. Driver commands act on the same runtime, so their effect shows up in those readings too.
 */
#include "TouchRun.h"
#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/GameDriverCommands.h"
#include "game/GameTypes.h"
#include "game/player/CameraDragger.h"

namespace input_test {

using Korvex::InputManager::InputSystem;
using Korvex::InputManager::InputType;

void PlayerInputProbe::OnFrame() {
    InputSystem& inputs = *InputSystem::Instance();
    Reading reading;
    reading.jump = inputs.GetInput(InputType::Jump);
    reading.crouchDown = inputs.GetInput(InputType::Crouch);
    reading.crouchUp = inputs.GetInput(InputType::Crouch);
    reading.blueHand = inputs.GetInput(InputType::BlueHand);
    reading.redHand = inputs.GetInput(InputType::RedHand);
    // Comes after all the reads: consuming the presses earlier would leave the remaining fields
    // without them.
    inputs.ProcessDone();
    readings.push_back(reading);
}

void PlayerInputProbe::OnAfterFrame() {
    CameraDragger& dragger = *CameraDragger::Instance();
    // Completes the reading that OnFrame pushed in this same frame; with no reading yet, back()
    // would be undefined.
    readings.back().look = {dragger.DeltaX(), dragger.DeltaY()};
    dragger.Reset();
}

void RegistryProbe::OnCreate() {
    engine::Ref<InputSystem> inputs = InputSystem::Instance();
    // False covers both a registry that has no instance yet and one that does not know the button.
    sawBlueHand = inputs != nullptr && inputs->GetInputComponent(InputType::BlueHand) != nullptr;
}

namespace {

void RegisterTypes() {
    game::RegisterGameTypes();
    engine::Register<PlayerInputProbe>("PlayerInputProbe");
    engine::Register<RegistryProbe>("RegistryProbe");
}

}  // namespace

TouchRun::TouchRun(int buildIndex) {
    engine::log::SetEchoToStderr(false);
    PlayerInputProbe::readings.clear();
    RegistryProbe::sawBlueHand = false;
    engine::RuntimeOptions options;
    options.contentDir = kTouchContent;
    options.seed = 7;
    options.registerTypes = RegisterTypes;
    runtime_ = std::make_unique<engine::Runtime>(options);
    // The fixture has no advert settings; what the run logs about them is not this test's matter.
    engine::log::TakeLines();
    // EXPECT, since an ASSERT returns from its function and gtest does not allow that in a
    // constructor.
    EXPECT_TRUE(runtime_->Scenes().LoadNow(buildIndex));
    driver_ = game::MakeGameDriver(*runtime_, clock_);
}

// The driver was made from the runtime, so it goes first. Echo returns last, which keeps teardown
// logging quiet.
TouchRun::~TouchRun() {
    driver_.reset();
    runtime_.reset();
    engine::log::SetEchoToStderr(true);
}

engine::SceneObject& TouchRun::Find(const std::string& path) {
    engine::SceneObject* object = World().FindByPath(path);
    if (!object) throw std::runtime_error("no object " + path);
    return *object;
}

InputSystem& TouchRun::Inputs() {
    return *InputSystem::Instance();
}

engine::Json TouchRun::Drive(const std::string& line) {
    bool quit = false;
    return engine::Json::parse(driver_->Handle(line, quit));
}

// Takes every pending line, so those of other levels are dropped along with the errors returned.
std::vector<std::string> TakeErrors() {
    std::vector<std::string> errors;
    for (const engine::log::Line& line : engine::log::TakeLines()) {
        if (line.level == engine::log::Level::Error) errors.push_back(line.text);
    }
    return errors;
}

}  // namespace input_test
