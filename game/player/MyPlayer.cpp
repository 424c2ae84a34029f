/*
 * Collects the stick, the camera's rotation and the button presses into one packet per frame for
 * the character, then turns the finger's drag into camera movement after the frame step. The
 * character is therefore steered by the camera as it stood one frame earlier. Presses and drags
 * are both read and then cleared, so this should be their only consumer. The scene must hold an
 * InputSystem and a CameraDragger, as both are used without a check.
 */
#include "game/player/MyPlayer.h"

#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/KinematicMotor.h"
#include "game/core/TypeRegistration.h"
#include "game/player/CameraDragger.h"
#include "game/player/InputSystem.h"

using Korvex::InputManager::InputSystem;
using Korvex::InputManager::InputType;

void MyPlayer::OnFirstFrame() {
    OrbitCamera->SetFollowTransform(CameraFollowPoint.Get());

    // The camera's obstruction test must never stop at the player's own body.
    OrbitCamera->ignoredColliders.clear();
    // The ignore list is built only here, so a collider put under Character later has to be added
    // to it separately.
    std::vector<engine::Collider*> colliders;
    Character->Object().GetComponentsInChildren<engine::Collider>(colliders);
    for (engine::Collider* collider : colliders)
        OrbitCamera->ignoredColliders.emplace_back(collider);
    std::vector<engine::KinematicMotor*> capsules;
    Character->Object().GetComponentsInChildren<engine::KinematicMotor>(capsules);
    for (engine::KinematicMotor* capsule : capsules)
        OrbitCamera->ignoredColliders.emplace_back(capsule);
}

void MyPlayer::OnFrame() {
    HandleCharacterInput();
}

void MyPlayer::OnAfterFrame() {
    HandleCameraInput();
}

void MyPlayer::StopControls() {
    // The character keeps the last stick value it was given, so it would walk on if the component
    // were just disabled. The camera's rotation is filled in because SetInputs derives the facing
    // from it.
    PlayerCharacterInputs still;
    still.CameraRotation = OrbitCamera->Rotation();
    Character->SetInputs(still);
    SetEnabled(false);
}

void MyPlayer::GiveControlsBack() {
    SetEnabled(true);
}

void MyPlayer::HandleCharacterInput() {
    PlayerCharacterInputs characterInputs;

    engine::Vec2 stick = moveJoystick->Value();
    characterInputs.MoveAxisForward = stick.y;
    characterInputs.MoveAxisRight = stick.x;
    // As the previous frame's camera step left it.
    characterInputs.CameraRotation = OrbitCamera->Rotation();

    InputSystem& input = *InputSystem::Instance();
    characterInputs.JumpDown = input.GetInput(InputType::Jump);
    characterInputs.CrouchDown = input.GetInput(InputType::Crouch);
    characterInputs.CrouchUp = input.GetInput(InputType::Crouch);
    characterInputs.BlueHand = input.GetInput(InputType::BlueHand);
    characterInputs.RedHand = input.GetInput(InputType::RedHand);

    Character->SetInputs(characterInputs);

    // Every press is used up now, acted on or not, so each press is seen exactly once.
    input.ProcessDone();
}

void MyPlayer::HandleCameraInput() {
    CameraDragger& dragger = *CameraDragger::Instance();
    float deltaX = dragger.DeltaX();
    float deltaY = dragger.DeltaY();
    // Must follow both reads: it starts the next drag from nothing, so the same finger movement
    // does not turn the camera twice.
    dragger.Reset();

    lookInputVector = engine::Vec3{deltaX * kLookSensitivity, deltaY * kLookSensitivity, 0};
    OrbitCamera->UpdateWithInput(GetWorld().GetTime().deltaTime, kZoomInput, lookInputVector);
}

void MyPlayer::Reflect(engine::TypeBuilder<MyPlayer>& type) {
    type.Base<engine::Component>()
        .Field("OrbitCamera", &MyPlayer::OrbitCamera)
        .Field("CameraFollowPoint", &MyPlayer::CameraFollowPoint)
        .Field("Character", &MyPlayer::Character)
        .Field("moveJoystick", &MyPlayer::moveJoystick)
        .Property("lookInputVector", &MyPlayer::LookInputVector);
}

CLASPRIG_GAME_TYPE(MyPlayer);
