#pragma once

#include <cstdint>

namespace Korvex::InputManager {

// Which on-screen button an input component stands for.
enum class InputType : std::int32_t { Jump = 0, Crouch = 1, BlueHand = 2, RedHand = 3 };

}  // namespace Korvex::InputManager
