#pragma once
// What a character motor asks of the movement logic that drives it, and what it tells it.
// The motor calls these during each of its simulation steps, in the order documented on
// CharacterMotor::Simulate.

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

// The ground under the capsule as found by this step's probe.
struct MotorGrounding {
    bool foundAnyGround = false;    // something is under the capsule within the probe distance
    bool isStableOnGround = false;  // ... and it is walkable (not steeper than the limit)
    Vec3 groundNormal = Vec3::Up();
    Vec3 groundPoint{};
    BodyId groundBody{};
};

class ICharacterController {
  public:
    virtual void UpdateRotation(Quat& currentRotation, float dt) = 0;
    virtual void UpdateVelocity(Vec3& currentVelocity, float dt) = 0;
    virtual void BeforeCharacterUpdate(float dt) = 0;
    virtual void PostGroundingUpdate(float dt) = 0;
    virtual void AfterCharacterUpdate(float dt) = 0;
    // Whether the capsule collides with this body at all; false lets it walk through.
    virtual bool IsColliderValidForCollisions(BodyId body) = 0;
    virtual void OnGroundHit(BodyId body, Vec3 normal, Vec3 point, bool stable) = 0;
    virtual void OnMovementHit(BodyId body, Vec3 normal, Vec3 point, bool stable) = 0;
    // May overrule the motor's verdict on whether a surface is walkable.
    virtual void ProcessHitStabilityReport(BodyId body, Vec3 normal, Vec3 point, bool& stable) = 0;
    // Only while CharacterMotor::discreteCollisionEvents is on: a body touching the capsule
    // after its move.
    virtual void OnDiscreteCollisionDetected(BodyId body) = 0;
    virtual ~ICharacterController() = default;
};

}  // namespace engine
