#pragma once
// Ray, sweep and contact queries against a world's bodies, with a caller-chosen filter. Shared
// by PhysicsWorld's public queries and the character motor. Internal to the module.

#include <btBulletDynamicsCommon.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/WorldState.h"

namespace engine::bullet {

// Whether a query may see this body.
using BodyFilter = std::function<bool(const BodySlot&)>;

struct SweepHit {
    float distance = 0;  // along the sweep, to the first touch
    Vec3 point, normal;  // the normal faces the swept shape
    BodyId body;
};

// Bodies within maxSeparation of `query` (which need not be in the world), closest contact each.
void ContactsOf(WorldState& state, btCollisionObject& query, float maxSeparation, const BodyFilter& accept,
                std::vector<BodyContact>& out);

// First body hit when `shape` moves from `from` by `displacement` without turning.
std::optional<SweepHit> Sweep(const WorldState& state, const btConvexShape& shape, const btTransform& from,
                              Vec3 displacement, const BodyFilter& accept);

// Closest hit of a ray with a unit direction.
std::optional<RayHit> CastRay(const WorldState& state, Vec3 origin, Vec3 direction, float length,
                              const BodyFilter& accept);

}  // namespace engine::bullet
