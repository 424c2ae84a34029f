#pragma once
// Scene queries for game code: rays that report the collider component and object they hit.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

struct RaycastHit {
    Vec3 point{};
    Vec3 normal{};  // faces the ray's origin
    float distance = 0;
    // The collider component hit (a KinematicMotor for a character's capsule) and its object.
    Ref<Component> collider;
    ObjectRef object;
    // The object of the rigid body that moves the collider, empty for a static collider.
    ObjectRef rigidbodyObject;
    BodyId body{};
};

class Physics {
  public:
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;

    // Closest hit within maxDistance on the layers of layerMask. False (and `hit` untouched)
    // when nothing is hit or no physics scene runs.
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                        RaycastHit& hit);
    // The same, passing through the listed bodies (a camera ignoring its own character).
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                        const std::vector<BodyId>& ignored, RaycastHit& hit);

    // Whether trigger colliders stop rays; one setting for every query.
    static inline bool& queriesHitTriggers = PhysicsWorld::queriesHitTriggers;
};

}  // namespace engine
