#pragma once
// Ray, sweep and contact queries against a world's bodies, with a caller-chosen filter. Shared
// by PhysicsWorld's public queries and the character motor. Pairs of simple shapes are tested
// exactly (RoundedShapes.h), the rest by Bullet. Internal to the module.

#include <btBulletDynamicsCommon.h>

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RoundedShapes.h"
#include "engine/physics/WorldState.h"

namespace engine::bullet {

// Whether a query may see this body.
using BodyFilter = std::function<bool(const BodySlot&)>;

struct SweepHit {
    float distance = 0;  // along the sweep, to the first touch
    Vec3 point, normal;  // the normal faces the swept shape
    BodyId body;
};

// How two objects touch right now, when they are within maxSeparation: the closest contact,
// `point` on b's surface and `normal` from b towards a.
struct PairTouch {
    float separation = 0;  // negative when they overlap
    Vec3 point, normal;
};
std::optional<PairTouch> TouchOf(WorldState& state, btCollisionObject& a, btCollisionObject& b,
                                 float maxSeparation);

// Bodies within maxSeparation of `query` (which need not be in the world), closest contact each.
void ContactsOf(WorldState& state, btCollisionObject& query, float maxSeparation, const BodyFilter& accept,
                std::vector<BodyContact>& out);

// First body hit when `shape` moves from `from` by `displacement` without turning.
std::optional<SweepHit> Sweep(const WorldState& state, const btConvexShape& shape, const btTransform& from,
                              Vec3 displacement, const BodyFilter& accept);

// Closest hit of a ray with a unit direction.
std::optional<RayHit> CastRay(const WorldState& state, Vec3 origin, Vec3 direction, float length,
                              const BodyFilter& accept);

// ---- The same queries over bodies looked up beforehand, for a caller that asks many
// questions about one neighbourhood (the character motor, within one step).

// A body near the caller, with its pose, its shape as the exact tests see it and its
// broadphase box.
struct Nearby {
    btCollisionObject* object = nullptr;
    BodyId id;
    btTransform pose;
    std::optional<RoundedShape> shape;
    btVector3 low, high;
};

// The accepted bodies (other than `except`) whose broadphase boxes meet the box low..high.
void GatherNearby(const WorldState& state, const btVector3& low, const btVector3& high,
                  const btCollisionObject* except, const BodyFilter& accept, std::vector<Nearby>& out);

// Sweep and ContactsOf among `nearby` only; the caller makes sure that whatever the query can
// reach lies inside the box they were gathered from.
std::optional<SweepHit> SweepAmong(const WorldState& state, std::span<const Nearby> nearby,
                                   const btConvexShape& shape, const btTransform& from, Vec3 displacement);
void ContactsAmong(WorldState& state, std::span<const Nearby> nearby, btCollisionObject& query,
                   float maxSeparation, std::vector<BodyContact>& out);

// The box `shape` sweeps through moving from `from` by `displacement`.
void SweptBox(const btConvexShape& shape, const btTransform& from, Vec3 displacement, btVector3& low,
              btVector3& high);

}  // namespace engine::bullet
