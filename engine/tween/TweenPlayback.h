#pragma once
// How a tween repeats and which clock drives it.

#include <cstdint>

namespace engine {

enum class LoopType : std::uint8_t {
    Restart,  // every leg runs from the start value to the end value
    Yoyo,     // legs alternate: start to end, then back along the same path
};

enum class TimeBase : std::uint8_t {
    Scaled,    // follows the time scale; stands still while the game is frozen
    Unscaled,  // real time, for what must move while the time scale is 0 (frozen panels)
};

// A loop count that never ends.
constexpr int kLoopForever = -1;

}  // namespace engine
