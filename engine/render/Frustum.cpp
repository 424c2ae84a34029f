/*
 * Planes are kept as (normal, offset) with normals pointing inwards, so a point is inside when
 * dot(n, p) + w is not negative. Boxes are tested by centre and half-size, which avoids visiting
 * eight corners.
 */
#include "engine/render/Frustum.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine::render {

Frustum Frustum::FromViewProjection(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);  // rows of m
    Frustum f;
    // Clip space keeps x >= -w, which is (row 3 + row 0) · p >= 0; the other five sides follow
    // likewise.
    f.planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (glm::vec4& plane : f.planes_)
        plane /= glm::length(glm::vec3(plane));
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    const glm::vec3 centre = box.Centre();
    const glm::vec3 extents = box.Extents();
    for (const glm::vec4& plane : planes_) {
        const glm::vec3 n(plane);
        // The box's half-width along the normal: extents (1, 2, 3) against n = (0, 1, 0) reach 2.
        const float reach = glm::dot(extents, glm::abs(n));
        if (glm::dot(n, centre) + plane.w < -reach) return false;
    }
    return true;
}

Bounds TransformBounds(const Bounds& local, const glm::mat4& model) {
    const glm::vec3 centre = glm::vec3(model * glm::vec4(local.Centre(), 1));
    const glm::vec3 extents = local.Extents();
    const glm::mat3 axes(model);
    // Absolute values make the rotated axes add up rather than cancel, so the new box holds every
    // corner.
    const glm::vec3 reach =
        glm::abs(axes[0]) * extents.x + glm::abs(axes[1]) * extents.y + glm::abs(axes[2]) * extents.z;
    return {centre - reach, centre + reach};
}

}  // namespace engine::render
