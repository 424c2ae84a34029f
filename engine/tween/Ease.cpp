/*
 * Turns linear progress into eased progress by picking the tweeny curve for an ease and running it
 * from 0 to 1. Both ends are answered before a curve is consulted, so the curves only see progress
 * strictly between them.
 */
#include "engine/tween/Ease.h"

// tweeny's headers use the fixed-width integer types without including their header.
#include <tweeny/easing.h>
#include <cstdint>

namespace engine {
namespace {

// Fixes the range at 0 to 1, so the curve's result is directly the fraction of the way.
template <class Curve>
float Run(const Curve& curve, float progress) {
    return curve.template run<float>(progress, 0.0f, 1.0f);
}

}  // namespace

float EaseProgress(Ease ease, float progress) {
    // NaN fails every comparison, so the negated form sends it to 0, where `progress <= 0.0f`
    // would let it through to the curve.
    if (!(progress > 0.0f)) return 0.0f;  // also catches NaN
    if (progress >= 1.0f) return 1.0f;
    using E = tweeny::easing;
    // Without a default label, compilers that warn about unhandled enumerators can point out an
    // ease added to the enum but not here.
    switch (ease) {
        case Ease::Linear:
            return Run(E::linear, progress);
        case Ease::InQuad:
            return Run(E::quadraticIn, progress);
        case Ease::OutQuad:
            return Run(E::quadraticOut, progress);
        // Halfway through, InQuad gives 0.25 and OutQuad 0.75; the InOut form joins both halves
        // and gives 0.5.
        case Ease::InOutQuad:
            return Run(E::quadraticInOut, progress);
        case Ease::InCubic:
            return Run(E::cubicIn, progress);
        case Ease::OutCubic:
            return Run(E::cubicOut, progress);
        case Ease::InOutCubic:
            return Run(E::cubicInOut, progress);
        case Ease::InSine:
            return Run(E::sinusoidalIn, progress);
        case Ease::OutSine:
            return Run(E::sinusoidalOut, progress);
        case Ease::InOutSine:
            return Run(E::sinusoidalInOut, progress);
        case Ease::InExpo:
            return Run(E::exponentialIn, progress);
        case Ease::OutExpo:
            return Run(E::exponentialOut, progress);
        case Ease::InOutExpo:
            return Run(E::exponentialInOut, progress);
        case Ease::InCirc:
            return Run(E::circularIn, progress);
        case Ease::OutCirc:
            return Run(E::circularOut, progress);
        case Ease::InOutCirc:
            return Run(E::circularInOut, progress);
        // The result is not clamped afterwards: this curve dips below 0 before it heads for 1.
        case Ease::InBack:
            return Run(E::backIn, progress);
        case Ease::OutBack:
            return Run(E::backOut, progress);
        case Ease::InOutBack:
            return Run(E::backInOut, progress);
        case Ease::InElastic:
            return Run(E::elasticIn, progress);
        case Ease::OutElastic:
            return Run(E::elasticOut, progress);
        case Ease::InOutElastic:
            return Run(E::elasticInOut, progress);
        case Ease::InBounce:
            return Run(E::bounceIn, progress);
        case Ease::OutBounce:
            return Run(E::bounceOut, progress);
        case Ease::InOutBounce:
            return Run(E::bounceInOut, progress);
    }
    return Run(E::linear, progress);  // an out-of-range value cast into the enum
}

}  // namespace engine
