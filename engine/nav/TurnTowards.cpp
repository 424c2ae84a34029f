#include "engine/nav/TurnTowards.h"

#include <cmath>

namespace engine {
namespace {

// Below this horizontal speed the heading is noise from the crowd's steering, not a direction.
constexpr float kMinHeadingSpeed = 1e-3f;

}  // namespace

Quat TurnTowards(Quat current, Vec3 velocity, float maxDegrees) {
    Vec3 heading{velocity.x, 0.0f, velocity.z};
    if (!std::isfinite(heading.x) || !std::isfinite(heading.z) || heading.Length() < kMinHeadingSpeed)
        return current;
    if (!(maxDegrees > 0)) return current;  // also NaN
    Quat target = Quat::LookRotation(heading);
    float angle = Angle(current, target);
    if (angle <= maxDegrees) return target;
    return Slerp(current, target, maxDegrees / angle).Normalized();
}

}  // namespace engine
