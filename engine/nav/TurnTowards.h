#pragma once
// Turning a walking agent's object to face where it goes, at a limited rate.

#include "engine/core/Math.h"

namespace engine {

// Turns `current` towards the upright rotation that faces the horizontal direction of
// `velocity`, by at most maxDegrees. Standing still (no horizontal velocity) keeps `current`.
Quat TurnTowards(Quat current, Vec3 velocity, float maxDegrees);

}  // namespace engine
