#include "engine/tween/Punch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

Vec3 PunchOffset(Vec3 punch, float progress, int vibrato, float elasticity) {
    float p = std::clamp(progress, 0.0f, 1.0f);
    float swing = Sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(std::max(vibrato, 1)) * p);
    if (swing < 0.0f) swing *= std::clamp(elasticity, 0.0f, 1.0f);
    // sin(2*pi*n) lands on float noise rather than 0; the envelope pins the end to rest anyway.
    return punch * (swing * (1.0f - p));
}

}  // namespace engine
