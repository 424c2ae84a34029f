#pragma once
// Easing curves for tweens. An ease maps a tween's linear progress (0 at its start, 1 at its
// end) to the fraction of the way from the start value to the end value; Back and Elastic
// overshoot, so that fraction may leave 0..1 in between.

#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease of every tween that was given none.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased fraction for a progress in 0..1 (clamped). Exactly 0 at 0 and exactly 1 at 1 for every
// ease, so a finished tween lands on its end value even where the curve's formula only gets
// close (the exponential ones stop about a thousandth short).
float EaseProgress(Ease ease, float progress);

}  // namespace engine
