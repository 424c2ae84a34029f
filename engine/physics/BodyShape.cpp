/*
 * Turns a shape description into Bullet geometry with the scale already in its dimensions,
 * replacing unusable input so that a shape still comes out. The scale is made usable first, then
 * the kind picks a primitive or, for a triangle mesh, a hull or a static mesh built from the
 * triangles that survive filtering. A centre away from the origin wraps the result in a compound
 * last. The pieces refer to each other by plain pointer, which is why they travel together in one
 * BodyShape.
 */
#include "engine/physics/BodyShape.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"

namespace engine::bullet {
namespace {

// Smaller than anything in a level, large enough for Bullet's collision margins to stay sane.
constexpr float kMinSize = 0.005f;
// A convex hull's margin thickens it; keep that far below what a player could notice.
constexpr float kHullMargin = 0.01f;

// NaN and infinity fail the finite test; zero, negatives and anything under kMinSize fail the
// comparison. The size is judged before scaling.
float SaneSize(float value, const char* what) {
    if (std::isfinite(value) && value >= kMinSize) return value;
    log::Error("PhysicsWorld::Add: shape {} {} is not a positive size; using {}", what, value, kMinSize);
    return kMinSize;
}

Vec3 SaneScale(Vec3 scale) {
    // One bad axis discards the whole scale: (2, NaN, 2) becomes (1, 1, 1), not (2, 1, 2).
    if (!IsFinite(scale)) {
        log::Error("PhysicsWorld::Add: scale ({}, {}, {}) is not finite; using (1, 1, 1)", scale.x, scale.y,
                   scale.z);
        return Vec3::One();
    }
    // A mirrored object collides like the unmirrored one; a flattened axis keeps a sliver.
    return {std::max(std::fabs(scale.x), 1e-4f), std::max(std::fabs(scale.y), 1e-4f),
            std::max(std::fabs(scale.z), 1e-4f)};
}

std::unique_ptr<btCollisionShape> SmallestBox() {
    return std::make_unique<btBoxShape>(btVector3(kMinSize, kMinSize, kMinSize));
}

// Collects the triangles whose three indices name existing vertices.
std::vector<int> ValidTriangles(const ShapeDesc& desc) {
    std::vector<int> valid;
    // Rounds down to whole triangles: 8 indices give 6, and the last 2 are reported and skipped.
    std::size_t whole = desc.indices.size() - desc.indices.size() % 3;
    if (whole != desc.indices.size()) {
        log::Error(
            "PhysicsWorld::Add: triangle mesh has {} indices, not a multiple of 3; the last {} are ignored",
            desc.indices.size(), desc.indices.size() - whole);
    }
    std::size_t dropped = 0;
    int vertexCount = static_cast<int>(desc.vertices.size());
    for (std::size_t i = 0; i < whole; i += 3) {
        int a = desc.indices[i], b = desc.indices[i + 1], c = desc.indices[i + 2];
        bool inRange = a >= 0 && b >= 0 && c >= 0 && a < vertexCount && b < vertexCount && c < vertexCount;
        // The range test must come first; it short-circuits the vertex reads that a bad index
        // would send out of bounds.
        if (!inRange || !IsFinite(desc.vertices[a]) || !IsFinite(desc.vertices[b]) ||
            !IsFinite(desc.vertices[c])) {
            ++dropped;
            continue;
        }
        valid.insert(valid.end(), {a, b, c});
    }
    if (dropped > 0) {
        log::Error("PhysicsWorld::Add: {} triangles of the mesh name missing or non-finite vertices; ignored",
                   dropped);
    }
    return valid;
}

void BuildMesh(const ShapeDesc& desc, Vec3 scale, bool mayBeDynamic, BodyShape& out) {
    std::vector<int> triangles = ValidTriangles(desc);
    if (triangles.empty()) {
        log::Error("PhysicsWorld::Add: triangle mesh has no usable triangle; using a {} m box", kMinSize * 2);
        out.geometry = SmallestBox();
        return;
    }
    auto scaled = [&](int index) { return ToBt(Scale(desc.vertices[index], scale)); };
    if (mayBeDynamic) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Vertices come through the triangle list, so one that no valid triangle names cannot
        // widen the hull. Shared corners are added repeatedly (the two triangles of a quad give 6
        // points), which leaves the hull's form unchanged. Passing false puts off the bounds
        // update, done once after the loop.
        for (int index : triangles)
            hull->addPoint(scaled(index), false);
        hull->recalcLocalAabb();
        hull->setMargin(kHullMargin);
        out.geometry = std::move(hull);
        return;
    }
    // The mesh shape keeps a pointer to this data instead of copying it, so the data goes into the
    // result and must live as long as the shape. All triangles are added before the shape is made,
    // because its constructor builds the search tree from them.
    out.mesh = std::make_unique<btTriangleMesh>();
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        out.mesh->addTriangle(scaled(triangles[i]), scaled(triangles[i + 1]), scaled(triangles[i + 2]));
    }
    auto shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
    // No margin: the motor must stand on a mesh floor at the same height as on a box floor.
    shape->setMargin(0.0f);
    out.geometry = std::move(shape);
}

}  // namespace

BodyShape BuildBodyShape(const ShapeDesc& desc, Vec3 rawScale, bool mayBeDynamic) {
    Vec3 scale = SaneScale(rawScale);
    BodyShape out;
    switch (desc.kind) {
        case ShapeKind::Box: {
            Vec3 half{SaneSize(desc.halfExtents.x, "half extent x"),
                      SaneSize(desc.halfExtents.y, "half extent y"),
                      SaneSize(desc.halfExtents.z, "half extent z")};
            half = Scale(half, scale);
            out.geometry = std::make_unique<btBoxShape>(ToBt(half));
            break;
        }
        case ShapeKind::Sphere: {
            // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at
            // scale (1, 3, 2) gives 1.5.
            float radius = SaneSize(desc.radius, "radius") * std::max({scale.x, scale.y, scale.z});
            out.geometry = std::make_unique<btSphereShape>(radius);
            break;
        }
        case ShapeKind::Capsule: {
            // Only x and z widen a capsule; y lengthens it. Radius 0.5 and height 1.8 at scale (1,
            // 2, 1) give a height of 3.6 and a cylinder of 2.6, since Bullet takes the length
            // between the cap centres.
            float radius = SaneSize(desc.radius, "radius") * std::max(scale.x, scale.z);
            float height = std::isfinite(desc.height) ? desc.height * scale.y : 0.0f;
            // A capsule shorter than its two caps is a sphere, as designers expect.
            float cylinder = std::max(0.0f, height - 2.0f * radius);
            out.geometry = std::make_unique<btCapsuleShape>(radius, cylinder);
            break;
        }
        case ShapeKind::TriangleMesh:
            BuildMesh(desc, scale, mayBeDynamic, out);
            break;
        default:
            log::Error("PhysicsWorld::Add: unknown shape kind {}; using a {} m box",
                       static_cast<int>(desc.kind), kMinSize * 2);
            out.geometry = SmallestBox();
            break;
    }

    Vec3 center = desc.center;
    if (!IsFinite(center)) {
        log::Error("PhysicsWorld::Add: shape center is not finite; using the body's origin");
        center = Vec3::Zero();
    }
    center = Scale(center, scale);
    // An off-centre shape becomes the single child of a compound, which needs no bounds tree for
    // one child. With the centre at the origin, offset stays null and Root() returns the geometry
    // itself.
    if (center.LengthSquared() > 0) {
        out.offset = std::make_unique<btCompoundShape>(false, 1);
        out.offset->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(center)), out.geometry.get());
    }
    return out;
}

}  // namespace engine::bullet
