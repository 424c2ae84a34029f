#include "engine/physics/RoundedShapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics/BulletConvert.h"

namespace engine::bullet {
namespace {

// Cores closer than this are left to Bullet's penetration solver, as its own distance
// algorithm would hand them over.
constexpr float kCoreTouch = 1e-3f;
// Bullet's continuous convex cast: the gap that counts as a touch, and its iteration limit.
constexpr float kSweepTouch = 0.001f;
constexpr int kMaxSweepIterations = 64;
constexpr float kApproachEpsilon = 1.1920929e-7f;  // Bullet's SIMD_EPSILON for floats

struct CorePoints {
    Vec3 onA, onB;
};

Vec3 ToBox(const RoundedShape& box, Vec3 world) {
    Vec3 d = world - box.center;
    return {Dot(d, box.axes[0]), Dot(d, box.axes[1]), Dot(d, box.axes[2])};
}

Vec3 FromBox(const RoundedShape& box, Vec3 local) {
    return box.center + box.axes[0] * local.x + box.axes[1] * local.y + box.axes[2] * local.z;
}

float Component(Vec3 v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

Vec3 ClampToBox(Vec3 p, Vec3 half) {
    return {std::clamp(p.x, -half.x, half.x), std::clamp(p.y, -half.y, half.y),
            std::clamp(p.z, -half.z, half.z)};
}

// The squared distance from a point moving along the segment to the box is a convex quadratic
// between the parameters where the point crosses a face plane; the least of each piece's
// minimum is the answer.
CorePoints SegmentToBox(Vec3 a, Vec3 b, const RoundedShape& box) {
    const Vec3 start = ToBox(box, a);
    const Vec3 along = ToBox(box, b) - start;
    float breaks[8] = {0, 1};
    int count = 2;
    for (int i = 0; i < 3; ++i) {
        float d = Component(along, i);
        if (d == 0) continue;
        for (float bound : {-Component(box.half, i), Component(box.half, i)}) {
            float t = (bound - Component(start, i)) / d;
            if (t > 0 && t < 1) breaks[count++] = t;
        }
    }
    // At most eight values: an insertion sort.
    for (int i = 1; i < count; ++i) {
        for (int j = i; j > 0 && breaks[j] < breaks[j - 1]; --j)
            std::swap(breaks[j], breaks[j - 1]);
    }

    float bestS = 0, best = INFINITY;
    for (int k = 0; k + 1 < count; ++k) {
        float t0 = breaks[k], t1 = breaks[k + 1];
        float middle = 0.5f * (t0 + t1);
        // f(s) = A s² + B s + C over this piece: each axis the point lies outside adds its gap.
        float A = 0, B = 0, C = 0;
        for (int i = 0; i < 3; ++i) {
            float d = Component(along, i), s0 = Component(start, i), h = Component(box.half, i);
            float x = s0 + middle * d;
            if (x >= -h && x <= h) continue;
            float offset = x < -h ? s0 + h : s0 - h;
            A += d * d;
            B += 2 * offset * d;
            C += offset * offset;
        }
        float s = A > 0 ? std::clamp(-B / (2 * A), t0, t1) : t0;
        float f = (A * s + B) * s + C;
        if (f < best) {
            best = f;
            bestS = s;
        }
    }
    Vec3 onSegment = start + along * bestS;
    return {a + (b - a) * bestS, FromBox(box, ClampToBox(onSegment, box.half))};
}

// Closest points of two segments (Ericson, Real-Time Collision Detection, 5.1.9).
CorePoints SegmentToSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
    constexpr float kTiny = 1e-12f;
    Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    float s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) {
        // two points
    } else if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Dot(d1, d2);
            float denominator = a * e - b * b;
            s = denominator > 0 ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return {p1 + d1 * s, p2 + d2 * t};
}

// `a` is a segment; `b` a segment or a box.
CorePoints CoresOf(const RoundedShape& a, Vec3 offset, const RoundedShape& b) {
    if (b.kind == RoundedShape::Kind::Box) return SegmentToBox(a.a + offset, a.b + offset, b);
    return SegmentToSegment(a.a + offset, a.b + offset, b.a, b.b);
}

std::optional<ShapeContact> SegmentContact(const RoundedShape& a, const RoundedShape& b) {
    CorePoints cores = CoresOf(a, Vec3::Zero(), b);
    Vec3 gap = cores.onA - cores.onB;
    float distance = gap.Length();
    if (distance < kCoreTouch) return std::nullopt;
    Vec3 normal = gap / distance;
    return ShapeContact{distance - a.radius - b.radius, normal, cores.onA - normal * a.radius,
                        cores.onB + normal * b.radius};
}

}  // namespace

std::optional<RoundedShape> RoundedShapeOf(const btCollisionShape& shape, const btTransform& transform) {
    const btVector3& scaling = shape.getLocalScaling();
    if (scaling.x() != 1 || scaling.y() != 1 || scaling.z() != 1) return std::nullopt;
    RoundedShape out;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            out.kind = RoundedShape::Kind::Box;
            out.center = FromBt(transform.getOrigin());
            for (int i = 0; i < 3; ++i)
                out.axes[i] = FromBt(transform.getBasis().getColumn(i));
            out.half = FromBt(box.getHalfExtentsWithoutMargin());
            out.radius = box.getMargin();
            return out;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            Vec3 axis = FromBt(transform.getBasis().getColumn(capsule.getUpAxis())) * capsule.getHalfHeight();
            Vec3 center = FromBt(transform.getOrigin());
            out.a = center - axis;
            out.b = center + axis;
            out.radius = capsule.getRadius();
            return out;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            out.a = out.b = FromBt(transform.getOrigin());
            out.radius = static_cast<const btSphereShape&>(shape).getRadius();
            return out;
        case COMPOUND_SHAPE_PROXYTYPE: {
            // A shape moved off its body's origin is a compound of one child.
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            if (compound.getNumChildShapes() != 1) return std::nullopt;
            return RoundedShapeOf(*compound.getChildShape(0), transform * compound.getChildTransform(0));
        }
        default:
            return std::nullopt;
    }
}

std::optional<ShapeContact> ContactOf(const RoundedShape& a, const RoundedShape& b) {
    using Kind = RoundedShape::Kind;
    if (a.kind == Kind::Segment) return SegmentContact(a, b);
    if (b.kind == Kind::Box) return std::nullopt;
    auto swapped = SegmentContact(b, a);
    if (!swapped) return std::nullopt;
    return ShapeContact{swapped->separation, -swapped->normal, swapped->pointOnB, swapped->pointOnA};
}

ShapeSweep SweepOf(const RoundedShape& a, Vec3 motion, const RoundedShape& b) {
    using Outcome = ShapeSweep::Outcome;
    if (motion.LengthSquared() == 0) return {};
    struct Gap {
        bool touching = false;
        float width = 0;
        Vec3 normal, pointOnB;
    };
    auto gapAt = [&](float lambda) {
        CorePoints cores = CoresOf(a, motion * lambda, b);
        Vec3 between = cores.onA - cores.onB;
        float distance = between.Length();
        if (distance < kCoreTouch) return Gap{true, 0, {}, {}};
        Vec3 normal = between / distance;
        return Gap{false, distance - a.radius - b.radius, normal, cores.onB + normal * b.radius};
    };

    // Step along the motion by the gap over the speed of approach along the separating normal:
    // the shapes cannot meet before that, however their closest points move.
    float lambda = 0;
    Gap gap = gapAt(0);
    if (gap.touching) return {Outcome::Undecided, 0, {}, {}};
    for (int iteration = 0; gap.width > kSweepTouch; ++iteration) {
        float approach = -Dot(motion, gap.normal);
        if (approach <= kApproachEpsilon) return {};
        float next = lambda + gap.width / approach;
        if (next > 1 || next <= lambda) return {};
        lambda = next;
        gap = gapAt(lambda);
        if (gap.touching) return {Outcome::Undecided, 0, {}, {}};
        if (iteration + 1 > kMaxSweepIterations) return {};
    }
    // Motion away from a shape already within the touch gap does not hit it.
    if (lambda == 0 && -Dot(motion, gap.normal) <= kApproachEpsilon) return {};
    return {Outcome::Hit, lambda, gap.normal, gap.pointOnB};
}

}  // namespace engine::bullet
