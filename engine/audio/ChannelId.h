#pragma once
// Names one channel of the audio device. The generation tells a channel that was destroyed
// (and its slot reused) from the live one, so a kept id never reaches someone else's channel.

#include <cstdint>

namespace engine {

struct ChannelId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live channel

    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const ChannelId&) const = default;
};

}  // namespace engine
