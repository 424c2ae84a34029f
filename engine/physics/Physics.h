#pragma once
// Scene queries for game code: rays that report the collider component and object they hit.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class World;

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

    // Closest hit within maxDistance on the layers of layerMask, in the world's physics scene.
    // False (and `hit` untouched) when nothing is hit or the world has no physics scene.
    // Whether trigger colliders stop rays is the scene's Bodies().queriesHitTriggers.
    static bool Raycast(const World& world, Vec3 origin, Vec3 direction, float maxDistance,
                        std::uint32_t layerMask, RaycastHit& hit);
    // The same, passing through the listed bodies (a camera ignoring its own character).
    static bool Raycast(const World& world, Vec3 origin, Vec3 direction, float maxDistance,
                        std::uint32_t layerMask, const std::vector<BodyId>& ignored, RaycastHit& hit);
};

}  // namespace engine
