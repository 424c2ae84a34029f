#pragma once

#include "engine/core/Math.h"
#include "engine/core/TypeBuilderFwd.h"

// One frame of touch input for the character, built fresh every frame by the player input
// bridge and read once by the controller.
struct PlayerCharacterInputs {
    float MoveAxisForward = 0;
    float MoveAxisRight = 0;
    engine::Quat CameraRotation;
    bool JumpDown = false;
    bool CrouchDown = false;
    bool CrouchUp = false;
    bool BlueHand = false;
    bool RedHand = false;

    // Members by name, so a frame's input can be handed to the controller from outside.
    static void Reflect(engine::TypeBuilder<PlayerCharacterInputs>& type);
};
