/*
 * Registers itself with a motor and steers it from inside the motor's callbacks, with public
 * fields as the controls. A test sets the wanted walk, gravity or jump before an update;
 * UpdateVelocity turns them into a velocity using the motor's current grounding, and the hit
 * callbacks leave results to be read afterwards.
 */
#pragma once
// A plain walking controller for motor tests: walks at a set velocity along the ground, falls
// under gravity in the air, jumps on request; records which callbacks ran, in order.

#include <string>
#include <vector>

#include "engine/physics/CharacterMotor.h"

namespace engine::testing {

class TestCharacterController final : public ICharacterController {
  public:
    // The motor keeps a pointer to this object and this object a reference to the motor, so the
    // motor must outlive it; the destructor clears the pointer.
    explicit TestCharacterController(CharacterMotor& motor) : motor_(motor) { motor_.SetController(this); }
    ~TestCharacterController() override { motor_.SetController(nullptr); }

    Vec3 walkVelocity{};  // wanted velocity on the ground (its vertical part is ignored)
    Vec3 gravity{0, -30, 0};
    bool jumpRequested = false;
    float jumpSpeed = 10.0f;
    bool ungroundOnJump = true;
    bool recordCalls = false;
    std::vector<std::string> calls;
    std::vector<BodyId> ignoredBodies;  // the capsule passes through these
    std::vector<BodyId> movementHits;
    bool everUnstableMovementHit = false;

    void UpdateRotation(Quat&, float) override { Record("UpdateRotation"); }

    void UpdateVelocity(Vec3& velocity, float dt) override {
        Record("UpdateVelocity");
        const MotorGrounding& ground = motor_.Grounding();
        if (ground.isStableOnGround) {
            Vec3 flat = ProjectOnPlane(walkVelocity, motor_.CharacterUp());
            // A zero vector has no direction, so standing still is handled apart. Otherwise the
            // slope changes the direction but not the speed: {3, 0, 4} stays 5 m/s uphill.
            velocity = flat.LengthSquared() > 0
                           ? motor_.GetDirectionTangentToSurface(flat, ground.groundNormal) * flat.Length()
                           : Vec3::Zero();
        } else {
            // In the air the velocity builds up from call to call and walkVelocity has no effect.
            velocity += gravity * dt;
        }
        if (jumpRequested) {
            // Cleared at once, so one request gives one jump.
            jumpRequested = false;
            Vec3 up = motor_.CharacterUp();
            // Replaces just the upward part: falling at -4 with a jumpSpeed of 10 adds 14.
            velocity += up * (jumpSpeed - Dot(velocity, up));
            if (ungroundOnJump) motor_.ForceUnground();
        }
    }

    void BeforeCharacterUpdate(float) override { Record("BeforeCharacterUpdate"); }
    void PostGroundingUpdate(float) override { Record("PostGroundingUpdate"); }
    void AfterCharacterUpdate(float) override { Record("AfterCharacterUpdate"); }

    bool IsColliderValidForCollisions(BodyId body) override {
        Record("IsColliderValidForCollisions");
        for (BodyId ignored : ignoredBodies) {
            if (ignored == body) return false;
        }
        return true;
    }

    void OnGroundHit(BodyId, Vec3, Vec3, bool) override { Record("OnGroundHit"); }

    void OnMovementHit(BodyId body, Vec3, Vec3, bool stable) override {
        Record("OnMovementHit");
        movementHits.push_back(body);
        // Stays set until the test resets it.
        if (!stable) everUnstableMovementHit = true;
    }

    void ProcessHitStabilityReport(BodyId, Vec3, Vec3, bool&) override {
        Record("ProcessHitStabilityReport");
    }
    void OnDiscreteCollisionDetected(BodyId) override { Record("OnDiscreteCollisionDetected"); }

  private:
    void Record(const char* name) {
        if (recordCalls) calls.emplace_back(name);
    }

    CharacterMotor& motor_;
};

}  // namespace engine::testing
