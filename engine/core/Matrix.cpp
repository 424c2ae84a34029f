/*
 * Builds the transforms that place objects and project them for a camera, and combines, inverts
 * and transposes them. Matrices multiply column vectors from the left, so in a * b the right-hand
 * one acts first: projection * view * pose carries a point from an object to clip space. A
 * column's first three entries are where that axis lands, and the fourth column holds the
 * translation.
 */
#include "engine/core/Matrix.h"

#include <cmath>

namespace engine {

Mat4 Mat4::Translation(Vec3 offset) {
    Mat4 m;
    m.columns[3] = Vec4(offset, 1);
    return m;
}

// Each column is the matching axis turned by q, which must have unit length.
Mat4 Mat4::Rotation(Quat q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return FromColumns({1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy), 0},
                       {2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx), 0},
                       {2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy), 0}, {0, 0, 0, 1});
}

Mat4 Mat4::Scaling(Vec3 s) {
    return FromColumns({s.x, 0, 0, 0}, {0, s.y, 0, 0}, {0, 0, s.z, 0}, {0, 0, 0, 1});
}

Mat4 Mat4::Pose(Vec3 position, Quat rotation, Vec3 scale) {
    // Scaling the rotation's columns equals Rotation * Scaling, and writing the last column adds
    // the move, which saves two matrix products.
    Mat4 m = Rotation(rotation);
    m.columns[0] = m.columns[0] * scale.x;
    m.columns[1] = m.columns[1] * scale.y;
    m.columns[2] = m.columns[2] * scale.z;
    m.columns[3] = Vec4(position, 1);
    return m;
}

Mat4 Mat4::LookAlong(Vec3 eye, Vec3 forward, Vec3 up) {
    const Vec3 f = forward.Normalized();
    const Vec3 s = Cross(up, f).Normalized();
    const Vec3 u = Cross(f, s);
    // The camera's axes lie in the rows, which inverts its rotation, and the dot products move the
    // eye to the origin. From eye (0, 0, -5) looking along +Z, the world origin lands at z = 5.
    // `up` must not be parallel to `forward`, or the side axis is zero.
    return FromColumns({s.x, u.x, f.x, 0}, {s.y, u.y, f.y, 0}, {s.z, u.z, f.z, 0},
                       {-Dot(s, eye), -Dot(u, eye), -Dot(f, eye), 1});
}

Mat4 Mat4::Perspective(float fieldOfViewY, float aspect, float nearClip, float farClip) {
    const float tanHalf = std::tan(fieldOfViewY / 2);
    const float depth = farClip - nearClip;
    // The 1 in the third column copies view z into w, so the later divide shrinks distant things.
    // With near 1 and far 3, z = 1 gives -1 / 1 = -1 and z = 3 gives 3 / 3 = 1. The clip distances
    // must differ.
    return FromColumns({1 / (aspect * tanHalf), 0, 0, 0}, {0, 1 / tanHalf, 0, 0},
                       {0, 0, (farClip + nearClip) / depth, 1}, {0, 0, -2 * farClip * nearClip / depth, 0});
}

Mat4 Mat4::Orthographic(float left, float right, float bottom, float top, float nearClip, float farClip) {
    // Depth runs along -Z here, unlike in Perspective: with near 1 and far 3, z = -1 maps to -1
    // and z = -3 to 1. w stays 1.
    return FromColumns({2 / (right - left), 0, 0, 0}, {0, 2 / (top - bottom), 0, 0},
                       {0, 0, -2 / (farClip - nearClip), 0},
                       {-(right + left) / (right - left), -(top + bottom) / (top - bottom),
                        -(farClip + nearClip) / (farClip - nearClip), 1});
}

Vec4 Mat4::operator*(Vec4 v) const {
    return columns[0] * v.x + columns[1] * v.y + columns[2] * v.z + columns[3] * v.w;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    return FromColumns(*this * o.columns[0], *this * o.columns[1], *this * o.columns[2],
                       *this * o.columns[3]);
}

Mat4 Mat4::Transposed() const {
    const Mat4& m = *this;
    return FromColumns({m[0].x, m[1].x, m[2].x, m[3].x}, {m[0].y, m[1].y, m[2].y, m[3].y},
                       {m[0].z, m[1].z, m[2].z, m[3].z}, {m[0].w, m[1].w, m[2].w, m[3].w});
}

// The signed volume spanned by the three axes; scaling by (-1, 1, 1) gives -1.
float Mat4::Determinant3() const {
    return Dot(columns[0].Xyz(), Cross(columns[1].Xyz(), columns[2].Xyz()));
}

// Cofactors of the 4x4 matrix, by its 2x2 minors.
Mat4 Mat4::Inverse() const {
    const float* m = Data();
    const float a0 = m[0] * m[5] - m[1] * m[4], a1 = m[0] * m[6] - m[2] * m[4];
    const float a2 = m[0] * m[7] - m[3] * m[4], a3 = m[1] * m[6] - m[2] * m[5];
    const float a4 = m[1] * m[7] - m[3] * m[5], a5 = m[2] * m[7] - m[3] * m[6];
    const float b0 = m[8] * m[13] - m[9] * m[12], b1 = m[8] * m[14] - m[10] * m[12];
    const float b2 = m[8] * m[15] - m[11] * m[12], b3 = m[9] * m[14] - m[10] * m[13];
    const float b4 = m[9] * m[15] - m[11] * m[13], b5 = m[10] * m[15] - m[11] * m[14];
    const float determinant = a0 * b5 - a1 * b4 + a2 * b3 + a3 * b2 - a4 * b1 + a5 * b0;
    // The finite test also catches NaN, which passes the comparison before it. The limit is
    // absolute, so a uniform scale of 1e-11, with determinant 1e-33, counts as having no inverse.
    if (std::fabs(determinant) < 1e-30f || !std::isfinite(determinant)) return Identity();
    const float k = 1 / determinant;
    Mat4 r;
    float* o = &r.columns[0].x;
    o[0] = (m[5] * b5 - m[6] * b4 + m[7] * b3) * k;
    o[1] = (-m[1] * b5 + m[2] * b4 - m[3] * b3) * k;
    o[2] = (m[13] * a5 - m[14] * a4 + m[15] * a3) * k;
    o[3] = (-m[9] * a5 + m[10] * a4 - m[11] * a3) * k;
    o[4] = (-m[4] * b5 + m[6] * b2 - m[7] * b1) * k;
    o[5] = (m[0] * b5 - m[2] * b2 + m[3] * b1) * k;
    o[6] = (-m[12] * a5 + m[14] * a2 - m[15] * a1) * k;
    o[7] = (m[8] * a5 - m[10] * a2 + m[11] * a1) * k;
    o[8] = (m[4] * b4 - m[5] * b2 + m[7] * b0) * k;
    o[9] = (-m[0] * b4 + m[1] * b2 - m[3] * b0) * k;
    o[10] = (m[12] * a4 - m[13] * a2 + m[15] * a0) * k;
    o[11] = (-m[8] * a4 + m[9] * a2 - m[11] * a0) * k;
    o[12] = (-m[4] * b3 + m[5] * b1 - m[6] * b0) * k;
    o[13] = (m[0] * b3 - m[1] * b1 + m[2] * b0) * k;
    o[14] = (-m[12] * a3 + m[13] * a1 - m[14] * a0) * k;
    o[15] = (m[8] * a3 - m[9] * a1 + m[10] * a0) * k;
    return r;
}

Mat4 Mat4::NormalMatrix() const {
    // Without translation and the w row, the 4x4 inverse is that of the 3x3 part. A scale of (2,
    // 1, 1) carries normal (1, 1, 0) to (0.5, 1, 0), still perpendicular to the stretched surface
    // but no longer of unit length.
    Mat4 upper = *this;
    upper.columns[3] = {0, 0, 0, 1};
    upper.columns[0].w = upper.columns[1].w = upper.columns[2].w = 0;
    return upper.Inverse().Transposed();
}

}  // namespace engine
