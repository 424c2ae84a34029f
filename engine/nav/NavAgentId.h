#pragma once
// Names one agent of a NavCrowd. The generation changes whenever the agent's slot is reused,
// so a handle kept after Remove reads as invalid instead of steering someone else.

#include <cstdint>

namespace engine {

struct NavAgentId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names an agent

    constexpr bool operator==(const NavAgentId&) const = default;
};

}  // namespace engine
