#pragma once
// Builds the Bullet collision shape of one body from its description. Internal to the module.

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <memory>

#include "engine/physics/PhysicsTypes.h"

namespace engine::bullet {

// Owns every piece of one body's shape; members are declared so that the shapes die before the
// mesh data they point into.
struct BodyShape {
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionShape> geometry;
    std::unique_ptr<btCompoundShape> offset;  // only when the shape sits off the body's origin

    btCollisionShape* Root() const { return offset ? offset.get() : geometry.get(); }
};

// Scale is baked into the shape's sizes. A triangle mesh on a body that may become dynamic is
// turned into its convex hull, because Bullet cannot simulate a moving concave mesh. Bad sizes
// or indices are logged and replaced by the smallest sane value, never rejected.
BodyShape BuildBodyShape(const ShapeDesc& desc, Vec3 scale, bool mayBeDynamic);

}  // namespace engine::bullet
