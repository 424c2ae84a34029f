#pragma once
// A 4x4 matrix of the engine's vectors, stored column by column as GL reads it: poses of
// objects in the level, a camera's view and projection. The engine's axes are left-handed
// (+X right, +Y up, +Z forward); clip space runs -w..w on every axis.

#include <array>

#include "engine/core/Math.h"

namespace engine {

struct Mat4 {
    std::array<Vec4, 4> columns{Vec4{1, 0, 0, 0}, Vec4{0, 1, 0, 0}, Vec4{0, 0, 1, 0}, Vec4{0, 0, 0, 1}};

    static constexpr Mat4 Identity() { return {}; }
    static Mat4 FromColumns(Vec4 c0, Vec4 c1, Vec4 c2, Vec4 c3) { return {{c0, c1, c2, c3}}; }
    static Mat4 Translation(Vec3 offset);
    static Mat4 Rotation(Quat rotation);
    static Mat4 Scaling(Vec3 scale);
    // Scaled, then turned, then moved: an object's pose in its parent's space.
    static Mat4 Pose(Vec3 position, Quat rotation, Vec3 scale);
    // The view from `eye` looking along `forward`, `up` roughly up.
    static Mat4 LookAlong(Vec3 eye, Vec3 forward, Vec3 up);
    // A perspective projection with the vertical field of view in radians.
    static Mat4 Perspective(float fieldOfViewY, float aspect, float nearClip, float farClip);
    // An orthographic projection of the box; near and far are distances along -Z, as GL's own.
    static Mat4 Orthographic(float left, float right, float bottom, float top, float nearClip, float farClip);

    Vec4& operator[](int column) { return columns[static_cast<std::size_t>(column)]; }
    const Vec4& operator[](int column) const { return columns[static_cast<std::size_t>(column)]; }
    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(Vec4 v) const;
    Mat4& operator*=(const Mat4& o) { return *this = *this * o; }
    bool operator==(const Mat4&) const = default;

    Vec3 TransformPoint(Vec3 p) const { return (*this * Vec4(p, 1)).Xyz(); }
    Vec3 TransformVector(Vec3 v) const { return (*this * Vec4(v, 0)).Xyz(); }
    Vec3 Position() const { return columns[3].Xyz(); }
    Mat4 Transposed() const;
    // The inverse; the identity for a matrix that has none.
    Mat4 Inverse() const;
    // Of the upper 3x3 part: negative when the matrix mirrors.
    float Determinant3() const;
    // How normals are carried: the inverse transpose of the upper 3x3 part.
    Mat4 NormalMatrix() const;
    const float* Data() const { return &columns[0].x; }
};

// GL reads arrays of vectors and matrices as they lie in memory: packed floats, nothing else.
static_assert(sizeof(Vec2) == 2 * sizeof(float) && sizeof(Vec3) == 3 * sizeof(float) &&
              sizeof(Vec4) == 4 * sizeof(float) && sizeof(Mat4) == 16 * sizeof(float));

}  // namespace engine
