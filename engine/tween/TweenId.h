#pragma once
// Names one tween of a TweenSystem. The generation makes an id of a finished or killed tween
// read as inactive even after its slot is reused, so callers may keep ids across frames.

#include <cstdint>

namespace engine {

struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a tween

    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const TweenId&) const = default;
};

}  // namespace engine
