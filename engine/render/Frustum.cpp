/*
 * Tests boxes against a view volume's planes and carries local boxes into world space, working
 * with centres and half-sizes instead of eight corners.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace engine::render {

Frustum Frustum::FromViewProjection(const Mat4& m) {
    const Mat4 t = m.Transposed();  // rows of m
    Frustum f;
    // Clip x is row 0 times the point and w is row 3, so -w <= x becomes (row 3 + row 0) times the
    // point >= 0; normals therefore face inward.
    f.planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (Vec4& plane : f.planes_)
        plane = plane / plane.Xyz().Length();
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    const Vec3 centre = box.Centre();
    const Vec3 extents = box.Extents();
    for (const Vec4& plane : planes_) {
        const Vec3 n = plane.Xyz();
        // The box's half-width along the plane's normal.
        const float reach = Dot(extents, Abs(n));
        if (Dot(n, centre) + plane.w < -reach) return false;
    }
    return true;
}

Bounds TransformBounds(const Bounds& local, const Mat4& model) {
    const Vec3 centre = model.TransformPoint(local.Centre());
    const Vec3 extents = local.Extents();
    // Absolute values keep the axes from cancelling: a unit half-size square turned 45 degrees
    // reaches 0.707 + 0.707 = 1.414.
    const Vec3 reach =
        Abs(model[0].Xyz()) * extents.x + Abs(model[1].Xyz()) * extents.y + Abs(model[2].Xyz()) * extents.z;
    return {centre - reach, centre + reach};
}

}  // namespace engine::render
