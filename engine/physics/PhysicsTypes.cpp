/*
 * Factories that fill a ShapeDesc for one kind of shape. Each sets the kind and the fields that
 * kind uses and leaves the others at their defaults; no size or index is checked here.
 */
#include "engine/physics/PhysicsTypes.h"

#include <utility>

namespace engine {

ShapeDesc ShapeDesc::Box(Vec3 halfExtents, Vec3 center) {
    ShapeDesc desc;
    desc.kind = ShapeKind::Box;
    desc.halfExtents = halfExtents;
    desc.center = center;
    return desc;
}

ShapeDesc ShapeDesc::Sphere(float radius, Vec3 center) {
    ShapeDesc desc;
    desc.kind = ShapeKind::Sphere;
    desc.radius = radius;
    desc.center = center;
    return desc;
}

ShapeDesc ShapeDesc::Capsule(float radius, float height, Vec3 center) {
    ShapeDesc desc;
    desc.kind = ShapeKind::Capsule;
    desc.radius = radius;
    desc.height = height;
    desc.center = center;
    return desc;
}

ShapeDesc ShapeDesc::TriangleMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
    ShapeDesc desc;
    desc.kind = ShapeKind::TriangleMesh;
    // Moved out of by-value parameters, so a caller's temporaries are not copied.
    desc.vertices = std::move(vertices);
    desc.indices = std::move(indices);
    return desc;
}

}  // namespace engine
