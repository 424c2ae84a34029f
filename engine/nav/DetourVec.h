#pragma once
// Detour takes points as float[3]; these keep the conversions in one place.

#include "engine/core/Math.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace engine::nav_detail {

struct DtPoint {
    float v[3];

    explicit DtPoint(Vec3 p) : v{p.x, p.y, p.z} {}
    const float* data() const { return v; }
};

inline Vec3 ToVec3(const float* f) {
    return {f[0], f[1], f[2]};
}

// For log lines.
inline std::string Describe(Vec3 p) {
    return fmt::format("({:g}, {:g}, {:g})", p.x, p.y, p.z);
}

// Detour turns a coordinate into a tile index with a plain float-to-int conversion, which
// overflows far outside any level; its queries must never see such a point. Ten thousand
// kilometres is beyond every level and still far inside the conversion's range.
inline constexpr float kFarthestCoordinate = 1e7f;

inline bool IsWithinReach(Vec3 p) {
    return IsFinite(p) && std::abs(p.x) <= kFarthestCoordinate && std::abs(p.y) <= kFarthestCoordinate &&
           std::abs(p.z) <= kFarthestCoordinate;
}

// The wording of the refusals, shared by every query that checks a point.
inline constexpr const char* kOutOfReach = "not a finite point within 1e7 m of the origin";

}  // namespace engine::nav_detail
