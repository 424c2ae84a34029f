/*
 * Lists the eight members of the per-frame input record by name for reflection and registers the
 * type. No defaults are passed here, so a fresh record's starting values come from the
 * initialisers in the struct itself.
 */
#include "game/player/PlayerCharacterInputs.h"

#include "engine/core/Reflection.h"
#include "game/core/TypeRegistration.h"

void PlayerCharacterInputs::Reflect(engine::TypeBuilder<PlayerCharacterInputs>& type) {
    type.Field("MoveAxisForward", &PlayerCharacterInputs::MoveAxisForward)
        .Field("MoveAxisRight", &PlayerCharacterInputs::MoveAxisRight)
        .Field("CameraRotation", &PlayerCharacterInputs::CameraRotation)
        .Field("JumpDown", &PlayerCharacterInputs::JumpDown)
        .Field("CrouchDown", &PlayerCharacterInputs::CrouchDown)
        .Field("CrouchUp", &PlayerCharacterInputs::CrouchUp)
        .Field("BlueHand", &PlayerCharacterInputs::BlueHand)
        .Field("RedHand", &PlayerCharacterInputs::RedHand);
}

CLASPRIG_GAME_TYPE(PlayerCharacterInputs);
