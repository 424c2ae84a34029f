#pragma once

#include <span>

#include "engine/drive/Driver.h"

namespace game {

// The driver's touch commands for the player's widgets in the loaded scenes:
//   joystick X Y   holds the on-screen joystick at that scaled value (each in -1..1)
//   look DX DY     a drag of the look area by that many pointer units in the next frame
//   press NAME     a tap on the touch button Jump, Crouch, BlueHand or RedHand
std::span<const engine::NamedDriverCommand> PlayerDriverCommands();

}  // namespace game
