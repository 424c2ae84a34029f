#pragma once
// The level's rigid-body and collision world. Everything is named by BodyId handles; contact
// changes are found after each fixed step and buffered, so no user code runs while the solver
// is in the middle of a step.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/QueryCounts.h"

namespace engine {

namespace bullet {
class WorldState;
}

class PhysicsWorld {
  public:
    // Solid bodies this close count as touching: the character motor keeps a thin skin between
    // its capsule and what it walks against, and walking into the monster must still be a hit.
    static constexpr float kTouchDistance = 0.015f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    BodyId Add(const BodyDesc& desc);
    void Remove(BodyId body);
    bool IsValid(BodyId body) const;
    std::size_t BodyCount() const;
    // A new shape (unscaled) for the body where it stands, e.g. a character's capsule as it
    // crouches; its contacts are worked out afresh.
    void SetShape(BodyId body, const ShapeDesc& shape);

    // A disabled body leaves the simulation and every query until it is enabled again.
    void SetEnabled(BodyId body, bool enabled);
    void SetTrigger(BodyId body, bool isTrigger);
    void SetKinematic(BodyId body, bool kinematic);
    void SetLayer(BodyId body, int layer);
    void SetUserId(BodyId body, std::uint64_t userId);
    bool IsEnabled(BodyId body) const;
    bool IsTrigger(BodyId body) const;
    bool IsKinematic(BodyId body) const;
    bool IsDynamic(BodyId body) const;
    int Layer(BodyId body) const;
    std::uint64_t UserId(BodyId body) const;

    // Teleport: the body is simply there from now on, with no velocity implied by the jump.
    // Writing back the pose a body already has changes nothing, so a scene may sync every
    // transform before each step.
    void SetPose(BodyId body, Vec3 position, Quat rotation);
    // For kinematic bodies: reach this pose by the next step, so that the move shows as a
    // velocity and shoves the dynamic bodies in the way. Other bodies are teleported.
    void MoveKinematic(BodyId body, Vec3 position, Quat rotation);
    Vec3 Position(BodyId body) const;
    Quat Rotation(BodyId body) const;

    // Velocity and forces act on dynamic bodies only; kinematic bodies report the velocity of
    // their last move.
    void SetVelocity(BodyId body, Vec3 velocity);
    Vec3 Velocity(BodyId body) const;
    void AddForce(BodyId body, Vec3 force);  // newtons, for the next step only
    void AddImpulse(BodyId body, Vec3 impulse);

    void SetGravity(Vec3 gravity);  // default (0, -9.81, 0)
    Vec3 Gravity() const;
    void SetLayerCollision(int layerA, int layerB, bool collide);  // default: every pair collides
    bool LayersCollide(int layerA, int layerB) const;

    // Closest hit along the ray within maxDistance on the layers of layerMask.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask, RayHit& hit) const;
    // The same, passing through the listed bodies (a camera ignoring its own character).
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                 const std::vector<BodyId>& ignored, RayHit& hit) const;
    // Whether trigger bodies stop rays; one setting for every query of this world.
    bool queriesHitTriggers = true;

    // Bodies touching or overlapping `body` right now (within maxSeparation), respecting the
    // layer matrix; one entry per body, the closest contact. Triggers are included.
    std::vector<BodyContact> ContactTest(BodyId body, float maxSeparation = 0.0f) const;

    // One fixed step; dt <= 0 does nothing (a stopped clock simply does not step).
    void Step(float dt);
    // The contact events of the steps since the last call, in the order they were found.
    std::vector<ContactEvent> TakeEvents();

    // The collision work done so far, by what asked for it.
    const PhysicsQueryCounts& QueryCounts() const;

  private:
    friend class CharacterMotor;
    std::unique_ptr<bullet::WorldState> state_;
};

}  // namespace engine
