#pragma once
// The shape of a punch: a value knocked away from where it rests that springs back and forth
// around it, each swing smaller, and settles exactly where it started.

#include "engine/core/Math.h"

namespace engine {

// Offset from the resting value at a progress in 0..1 (clamped). `vibrato` is the number of
// full back-and-forth swings over the whole punch; the swing size shrinks linearly to zero at
// the end. Swings towards `punch` reach it in full, swings to the opposite side reach only
// `elasticity` (0..1) of it: 0 only springs back to rest, 1 swings as far to the other side.
Vec3 PunchOffset(Vec3 punch, float progress, int vibrato, float elasticity);

}  // namespace engine
