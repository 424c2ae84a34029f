#pragma once
// What a tween moves: the two ends of the value and the setter that receives it. The system
// keeps one track per tween and knows nothing else about the value's owner.

#include <functional>
#include <variant>

#include "engine/core/Math.h"
#include "engine/tween/Punch.h"

namespace engine::tween_detail {

struct FloatTrack {
    float from, to;
    std::function<void(float)> setter;
    float ValueAt(float eased) const { return from + (to - from) * eased; }
};

struct Vec3Track {
    Vec3 from, to;
    std::function<void(Vec3)> setter;
    Vec3 ValueAt(float eased) const { return Lerp(from, to, eased); }
};

// Rotations take the shorter way round, as a turning object would.
struct QuatTrack {
    Quat from, to;
    std::function<void(Quat)> setter;
    Quat ValueAt(float eased) const {
        // Exact ends, so a finished rotation equals its target bit for bit.
        if (eased == 0.0f) return from;
        if (eased == 1.0f) return to;
        return Slerp(from, to, eased);  // also extrapolates the overshoot of Back and Elastic
    }
};

struct ColorTrack {
    Color from, to;
    std::function<void(Color)> setter;
    Color ValueAt(float eased) const { return Lerp(from, to, eased); }
};

struct PunchTrack {
    Vec3 origin, punch;
    int vibrato;
    float elasticity;
    std::function<void(Vec3)> setter;
    Vec3 ValueAt(float eased) const {
        if (eased >= 1.0f) return origin;  // exactly at rest, not a float hair away
        return origin + PunchOffset(punch, eased, vibrato, elasticity);
    }
};

using Track = std::variant<FloatTrack, Vec3Track, QuatTrack, ColorTrack, PunchTrack>;

// Sends the track's value at an eased fraction to its setter.
inline void ApplyTrack(const Track& track, float eased) {
    std::visit([eased](const auto& t) { t.setter(t.ValueAt(eased)); }, track);
}

}  // namespace engine::tween_detail
