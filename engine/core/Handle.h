#pragma once
// Generational slot handles: a handle names a slot and the generation the slot had when the
// handle was made, so a handle to something destroyed reads as empty instead of dangling.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine {

struct SlotHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live slot
    std::uint32_t world = 0;       // the world the slot belongs to

    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const SlotHandle&) const = default;
};

// Thrown when code dereferences an empty reference. The world catches it around every callback
// and logs it, so one faulty component cannot take the game down.
class NullReferenceError : public std::runtime_error {
  public:
    explicit NullReferenceError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
