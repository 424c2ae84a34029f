#pragma once

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/KinematicMotor.h"
#include "game/player/PlayerCharacterInputs.h"

class StretchHand;

// The player's movement rules, run by the character motor in each of its simulation steps:
// walking with smoothing, air control, gravity and drag, turning the body towards where the
// camera looks, and jumps with grace times and optional double and wall jumps. Hand presses
// are passed on to the launcher in the frame they arrive.
class MyCharacterController : public engine::Component, public engine::ICharacterController {
  public:
    engine::Ref<engine::KinematicMotor> Motor;
    float MaxStableMoveSpeed = 10;
    float StableMovementSharpness = 15;
    float OrientationSharpness = 10;
    float MaxAirMoveSpeed = 10;
    float AirAccelerationSpeed = 5;
    float Drag = 0.1f;
    bool AllowJumpingWhenSliding = false;
    bool AllowDoubleJump = false;
    bool AllowWallJump = false;
    float JumpSpeed = 10;
    float JumpPreGroundingGraceTime = 0;
    float JumpPostGroundingGraceTime = 0;
    engine::Vec3 Gravity{0, -30, 0};
    // Crouching: the crouch button toggles it. Crouched, the capsule is CrouchedCapsuleHeight
    // tall, MeshRoot (which carries the view) is squashed by scaleOnCrouch, the walk is no faster
    // than CrouchedMoveSpeed and a jump press is ignored; standing up waits for room overhead.
    engine::ObjectRef MeshRoot;
    float CrouchedCapsuleHeight = 1;
    float CrouchedMoveSpeed = 4;
    static inline engine::Vec3 scaleOnCrouch{1, 0.5f, 1};
    static inline engine::Vec3 scaleOffCrouch{1, 1, 1};
    engine::Ref<StretchHand> stretchHand;

    void OnFirstFrame() override;

    // Takes the frame's input: where to walk, where to face, a jump press and hand presses.
    void SetInputs(const PlayerCharacterInputs& inputs);
    // Kept for designers' scripts; outside pushes do not move this character.
    void AddVelocity(engine::Vec3 velocity);

    // ---- the motor's callbacks
    void UpdateRotation(engine::Quat& currentRotation, float dt) override;
    void UpdateVelocity(engine::Vec3& currentVelocity, float dt) override;
    void BeforeCharacterUpdate(float dt) override;
    void PostGroundingUpdate(float dt) override;
    void AfterCharacterUpdate(float dt) override;
    bool IsColliderValidForCollisions(engine::BodyId body) override;
    void OnGroundHit(engine::BodyId body, engine::Vec3 normal, engine::Vec3 point, bool stable) override;
    void OnMovementHit(engine::BodyId body, engine::Vec3 normal, engine::Vec3 point, bool stable) override;
    void ProcessHitStabilityReport(engine::BodyId body, engine::Vec3 normal, engine::Vec3 point,
                                   bool& stable) override;
    void OnDiscreteCollisionDetected(engine::BodyId body) override;

    // State a test or the driver may look at.
    engine::Vec3 MoveInputVector() const { return moveInputVector_; }
    engine::Vec3 LookInputVector() const { return lookInputVector_; }
    bool JumpRequested() const { return jumpRequested_; }
    bool JumpConsumed() const { return jumpConsumed_; }
    bool DoubleJumpConsumed() const { return doubleJumpConsumed_; }
    float TimeSinceLastAbleToJump() const { return timeSinceLastAbleToJump_; }
    bool IsCrouching() const { return isCrouching_; }

    static void Reflect(engine::TypeBuilder<MyCharacterController>& type);

  private:
    // The motor behind Motor; it exists whenever the motor calls this controller.
    engine::CharacterMotor& Driven() const { return *Motor->Character(); }
    // Ground that counts for jumping: any ground while sliding is allowed, else stable ground.
    bool OnJumpableGround(const engine::MotorGrounding& ground) const;
    float WalkSpeed() const;
    void Crouch();
    void TryStandUp();
    void ScaleMesh(engine::Vec3 scale);
    engine::Vec3 moveInputVector_;
    engine::Vec3 lookInputVector_;
    bool jumpRequested_ = false;
    bool jumpConsumed_ = false;
    bool jumpedThisFrame_ = false;
    float timeSinceJumpRequested_ = std::numeric_limits<float>::infinity();
    float timeSinceLastAbleToJump_ = 0;
    bool doubleJumpConsumed_ = false;
    bool canWallJump_ = false;
    engine::Vec3 wallJumpNormal_;
    bool shouldBeCrouching_ = false;
    bool isCrouching_ = false;
};
