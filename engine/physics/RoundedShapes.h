#pragma once
// Exact closest points, contacts and sweeps between the simple shapes levels are made of,
// taken as Bullet's convex path sees them: a capsule or a sphere is a segment with its radius
// round it, a box is a smaller box with its collision margin round it. These answer what
// Bullet's general convex algorithms would (to within their own tolerance) at a fraction of
// the cost; anything else, or cores that touch, is left to Bullet. Internal to the module.

#include <btBulletCollisionCommon.h>

#include <optional>

#include "engine/core/Math.h"

namespace engine::bullet {

struct RoundedShape {
    enum class Kind { Segment, Box };
    Kind kind = Kind::Segment;
    // Segment: from a to b. Box: the core's centre, its unit axes and half extents.
    Vec3 a, b;
    Vec3 center, axes[3], half;
    float radius = 0;
};

// The shape of a Bullet object as a rounded segment or box, or nothing when it is another kind
// (meshes, hulls, scaled or many-part shapes).
std::optional<RoundedShape> RoundedShapeOf(const btCollisionShape& shape, const btTransform& transform);

struct ShapeContact {
    float separation = 0;  // negative when the rounded shapes overlap
    Vec3 normal;           // from b's surface towards a
    Vec3 pointOnA, pointOnB;
};

// How two rounded shapes stand, when their cores are apart (nothing when they touch, which
// needs a penetration solver). `a` is a segment or a box, `b` either.
std::optional<ShapeContact> ContactOf(const RoundedShape& a, const RoundedShape& b);

struct ShapeSweep {
    enum class Outcome { Miss, Hit, Undecided };
    Outcome outcome = Outcome::Miss;
    float fraction = 0;  // of the motion, to the first touch
    Vec3 normal;         // from b towards the moving shape
    Vec3 point;          // on b's surface
};

// The segment shape `a` moved by `motion` (without turning) against `b`, by the same
// conservative advancement Bullet's continuous convex cast uses: a hit is reported once the
// gap has closed to within a millimetre, and nothing for motion away from `b`. Undecided when
// the cores would touch.
ShapeSweep SweepOf(const RoundedShape& a, Vec3 motion, const RoundedShape& b);

}  // namespace engine::bullet
