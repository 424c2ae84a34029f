/*
 * Gives the engine its vector, quaternion and colour arithmetic as plain values, passed and
 * returned by copy. Degrees enter through Quat::AngleAxis, which Euler chains three times;
 * EulerAngles takes the result apart again, and the quaternion-times-vector product turns
 * directions, including those of Forward, Up and Right. The rotation formulas hold for unit
 * quaternions only, so a product that has drifted needs Normalized. Input with no direction gets a
 * fixed answer, zero for a vector and the identity for a quaternion, and LookRotation relies on
 * that zero to notice parallel axes.
 */
#pragma once
// Small value types for positions, rotations and colours. Positions are metres, rotations
// unit quaternions; Euler helpers take degrees and apply Z, then X, then Y (yaw last), the
// usual order for a first-person camera.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Trig.h"

namespace engine {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float LengthSquared() const { return x * x + y * y + z * z; }
    // A vector of length 1e-6 or less gives zero instead of a division by almost nothing, so
    // callers that need a direction must test for zero.
    Vec3 Normalized() const {
        float len = Length();
        return len > 1e-6f ? *this / len : Zero();
    }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}
constexpr float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Perpendicular to both, and the order matters: Right x Up gives Forward, Up x Right gives its
// opposite. Parallel vectors give zero.
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// Component by component.
inline Vec3 Min(Vec3 a, Vec3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
inline Vec3 Max(Vec3 a, Vec3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}
// The upper bound is applied last, so it wins when the bounds cross: 5 with low 8 and high 3 gives
// 3.
inline Vec3 Clamp(Vec3 v, Vec3 low, Vec3 high) {
    return Min(Max(v, low), high);
}
inline Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
// False for a NaN or infinite coordinate, which no physics or navigation query may be given.
inline bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}
// t is not clamped: 0 gives a, 1 gives about b, and 2 goes as far again beyond b.
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
// The part of v that lies in the plane with the given unit normal.
constexpr Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) {
    return v - normal * Dot(v, normal);
}

// A point or direction in four components: homogeneous coordinates, a plane (normal and
// offset), a light's place and range.
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vec4(Vec3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    constexpr Vec3 Xyz() const { return {x, y, z}; }
    constexpr Vec4 operator+(Vec4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vec4 operator-(Vec4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vec4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    constexpr bool operator==(const Vec4&) const = default;
};

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }

    static Quat AngleAxis(float degrees, Vec3 axis) {
        Vec3 n = axis.Normalized();
        // A quaternion holds half the angle: 90 degrees about Y becomes {0, 0.7071, 0, 0.7071}.
        float half = degrees * kDegToRad * 0.5f;
        float s = Sin(half);
        return {n.x * s, n.y * s, n.z * s, Cos(half)};
    }

    // Rotation by z degrees about Z, then x about X, then y about Y.
    static Quat Euler(float xDeg, float yDeg, float zDeg) {
        return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) *
               AngleAxis(zDeg, Vec3::Forward());
    }
    static Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

    // A rotation whose forward (+Z) axis points along `forward`, with `up` as close to up as possible.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());

    // The right-hand rotation is applied first, so a * b turns a vector by b and then by a.
    // Swapping the operands gives another rotation in general.
    constexpr Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Rotates v with two cross products instead of building a matrix. The shortcut assumes unit
    // length; another length would distort the vector as well as turn it.
    constexpr Vec3 operator*(Vec3 v) const {
        Vec3 q{x, y, z};
        Vec3 t = Cross(q, v) * 2.0f;
        return v + t * w + Cross(q, t);
    }
    constexpr bool operator==(const Quat&) const = default;

    // The conjugate, which undoes the rotation only while the quaternion has unit length.
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const {
        float len = std::sqrt(x * x + y * y + z * z + w * w);
        return len > 1e-9f ? Quat{x / len, y / len, z / len, w / len} : Identity();
    }

    // Euler angles in degrees, each in [0, 360), inverse of Euler().
    Vec3 EulerAngles() const;

    Vec3 Forward() const { return *this * Vec3::Forward(); }
    Vec3 Up() const { return *this * Vec3::Up(); }
    Vec3 Right() const { return *this * Vec3::Right(); }
};

// Angle between two rotations in degrees.
inline float Angle(Quat a, Quat b) {
    // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
    // half the angle: identity against a 90 degree turn gives 0.7071, so 45 degrees, doubled to
    // 90. The cap at 1 keeps rounding out of the arc cosine's forbidden range.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * Acos(std::min(d, 1.0f)) * kRadToDeg;
}

Quat Slerp(Quat a, Quat b, float t);

inline Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.LengthSquared() < 1e-12f) return Identity();
    Vec3 r = Cross(up, f).Normalized();
    // With up parallel to forward the cross product vanishes, so world Z stands in for up; looking
    // straight up then gives right = -X and u = +Z. If Z is parallel to forward too, X is
    // certainly perpendicular to it and serves as right.
    if (r.LengthSquared() < 1e-12f) r = Cross(Vec3::Forward(), f).Normalized();
    if (r.LengthSquared() < 1e-12f) r = Vec3::Right();
    Vec3 u = Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    // The trace equals 4w² - 1, so a positive one means w is large enough to divide by. Otherwise
    // the largest diagonal entry picks the largest of x, y and z. In each branch s is four times
    // the chosen component and about 2 or more, which keeps the divisions accurate.
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

inline Vec3 Quat::EulerAngles() const {
    // Inverse of Y * X * Z: pitch from the forward vector's height, yaw from its heading,
    // roll from the right vector.
    auto wrap = [](float deg) {
        // fmod keeps the sign, so -10 stays -10 here and becomes 350 below. A result within 1e-4
        // of a full turn snaps to 0, so rounding noise around zero does not read as 359.9999.
        float r = std::fmod(deg, 360.0f);
        if (r < 0) r += 360.0f;
        if (r >= 360.0f - 1e-4f) r = 0.0f;
        return r;
    };
    // This is minus the height of the forward vector, so a positive pitch looks down. Rounding can
    // carry it just past 1, where the arc sine is undefined, hence the clamp.
    float sinPitch = 2.0f * (w * x - y * z);
    sinPitch = std::clamp(sinPitch, -1.0f, 1.0f);
    float pitch = Asin(sinPitch);
    float yaw, roll;
    // Within about 0.8 degrees of straight up or down, forward has almost no heading and yaw and
    // roll turn about nearly the same axis. Roll is set to 0 and the whole turn is read as yaw
    // from the right vector.
    if (std::fabs(sinPitch) > 0.9999f) {
        yaw = Atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        roll = 0.0f;
    } else {
        yaw = Atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        roll = Atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    return {wrap(pitch * kRadToDeg), wrap(yaw * kRadToDeg), wrap(roll * kRadToDeg)};
}

inline Quat Slerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // Negating b leaves its rotation unchanged but makes the blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations the sine below approaches zero, so a straight blend, brought back
    // to unit length, replaces the division.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float theta = Acos(d);
    float s = Sin(theta);
    // Halfway from the identity to a 90 degree turn, theta is 45 degrees and both weights are
    // 0.541; w becomes 0.541 * 1.707 = 0.924, the cosine of 22.5, which is a 45 degree turn.
    float wa = Sin((1 - t) * theta) / s, wb = Sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// Opaque white unless told otherwise.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
};

constexpr Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
