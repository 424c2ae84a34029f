/*
 * Turns each frame's input into stored wishes and lets the motor's callbacks act on them in the
 * simulation steps. SetInputs writes the move and look vectors and the jump and crouch requests;
 * UpdateRotation and UpdateVelocity read them, and AfterCharacterUpdate settles what is left:
 * standing up, expired jump requests and landing. The wishes persist between calls, so the
 * character keeps walking until SetInputs brings a new stick value. OnFirstFrame must hand this
 * object to the motor before any callback can arrive.
 */
#include "game/player/MyCharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "game/core/TypeRegistration.h"
#include "game/player/StretchHand.h"

using engine::Quat;
using engine::Vec3;

namespace {

// Turns a towards b by the fraction t of the angle between them, with the length going from
// |a| to |b| on the way, so a heading swings round instead of cutting through the middle.
Vec3 SlerpDirection(Vec3 a, Vec3 b, float t) {
    float lengthA = a.Length();
    float lengthB = b.Length();
    // A vector of almost no length has no direction to turn from or to, and dividing by its length
    // would blow up, so plain interpolation stands in.
    if (lengthA < 1e-6f || lengthB < 1e-6f) return engine::Lerp(a, b, t);
    Vec3 fromDir = a / lengthA;
    Vec3 toDir = b / lengthB;
    // Rounding can push the dot product of two unit vectors slightly past 1, outside the range
    // where the arc cosine is defined.
    float cosAngle = std::clamp(engine::Dot(fromDir, toDir), -1.0f, 1.0f);
    float angle = engine::Acos(cosAngle);
    float length = lengthA + (lengthB - lengthA) * t;
    // For nearly equal directions the cross product below is too short to give a reliable axis.
    if (angle < 1e-5f) return engine::Lerp(fromDir, toDir, t).Normalized() * length;
    Vec3 axis = engine::Cross(fromDir, toDir);
    if (axis.LengthSquared() < 1e-12f) {
        // Exactly opposite: any axis at right angles does; prefer turning about up.
        axis = engine::Cross(fromDir, Vec3::Up());
        if (axis.LengthSquared() < 1e-12f) axis = engine::Cross(fromDir, Vec3::Right());
    }
    // AngleAxis takes degrees, hence the conversion. Going from (2,0,0) to (0,0,4) with t = 0.5
    // turns 45 of the 90 degrees and gives length 3, about (2.12, 0, 2.12).
    Quat turn = Quat::AngleAxis(angle * t * engine::kRadToDeg, axis.Normalized());
    return (turn * fromDir) * length;
}

// Shorter vectors pass unchanged, so a gentle stick push stays gentle and a zero vector is never
// divided by its length. With a limit of 1, (1,0,1) becomes about (0.71, 0, 0.71).
Vec3 ClampLength(Vec3 v, float maxLength) {
    float length = v.Length();
    return length > maxLength ? v * (maxLength / length) : v;
}

Vec3 AlongAxis(Vec3 v, Vec3 unitAxis) {
    return unitAxis * engine::Dot(v, unitAxis);
}

}  // namespace

void MyCharacterController::OnFirstFrame() {
    Motor->SetController(this);
}

bool MyCharacterController::OnJumpableGround(const engine::MotorGrounding& ground) const {
    return AllowJumpingWhenSliding ? ground.foundAnyGround : ground.isStableOnGround;
}

float MyCharacterController::WalkSpeed() const {
    return isCrouching_ ? std::min(MaxStableMoveSpeed, CrouchedMoveSpeed) : MaxStableMoveSpeed;
}

void MyCharacterController::ScaleMesh(Vec3 scale) {
    if (MeshRoot) MeshRoot->SetLocalScale(scale);
}

void MyCharacterController::Crouch() {
    // A lower capsule always fits: it goes down at once.
    Driven().SetCapsuleHeight(CrouchedCapsuleHeight);
    isCrouching_ = true;
    ScaleMesh(scaleOnCrouch);
}

// When the taller capsule is refused, the crouch flag and the mesh stay as they are, and
// AfterCharacterUpdate tries again in the next step.
void MyCharacterController::TryStandUp() {
    // Under a pipe or a beam the player stays down until there is room for the whole body.
    if (!Driven().SetCapsuleHeight(Motor->capsuleHeight)) return;
    isCrouching_ = false;
    ScaleMesh(scaleOffCrouch);
}

void MyCharacterController::SetInputs(const PlayerCharacterInputs& inputs) {
    // A full diagonal push walks no faster than a straight one.
    Vec3 moveInput = ClampLength(Vec3{inputs.MoveAxisRight, 0, inputs.MoveAxisForward}, 1.0f);

    // Before the motor's first activation its object stands where the capsule will.
    const engine::CharacterMotor* motor = Motor->Character();
    Vec3 up = motor ? motor->CharacterUp() : Motor->Object().Up();
    Vec3 planarDirection = engine::ProjectOnPlane(inputs.CameraRotation * Vec3::Forward(), up).Normalized();
    if (planarDirection.LengthSquared() == 0) {
        // Looking straight down: the top of the screen is the camera's up, so walk that way.
        planarDirection = engine::ProjectOnPlane(inputs.CameraRotation * Vec3::Up(), up).Normalized();
    }
    Quat planarRotation = Quat::LookRotation(planarDirection, up);

    // The stick is turned about up only, so pushing forward walks where the camera faces
    // horizontally, however far it is tilted up or down.
    moveInputVector_ = planarRotation * moveInput;
    lookInputVector_ = planarDirection;

    // The request outlives this frame: it stays until UpdateVelocity turns it into a jump or
    // AfterCharacterUpdate lets it expire. A press while crouched is dropped, not saved for
    // standing up.
    if (inputs.JumpDown && !isCrouching_) {
        timeSinceJumpRequested_ = 0;
        jumpRequested_ = true;
    }

    // One button, pressed once to go down and once more to get up.
    if (inputs.CrouchDown) shouldBeCrouching_ = !shouldBeCrouching_;
    // Without a motor character only the wish is kept, and a later SetInputs carries it out.
    // Getting up is left to AfterCharacterUpdate because it may have to wait for room.
    if (shouldBeCrouching_ && !isCrouching_ && motor) Crouch();

    if (inputs.BlueHand) stretchHand->Shot(Hand::Blue);
    if (inputs.RedHand) stretchHand->Shot(Hand::Red);
}

void MyCharacterController::AddVelocity(Vec3) {}

void MyCharacterController::UpdateRotation(Quat& currentRotation, float dt) {
    // The look vector is zero until the first SetInputs, and zero gives no facing. An
    // OrientationSharpness of 0 switches turning off.
    if ((lookInputVector_ - Vec3::Zero()).LengthSquared() < 1e-10f || OrientationSharpness <= 0) return;
    // The exponential makes the turn independent of the step length: with sharpness 10, one step
    // of 0.02 s covers about 18% of the angle, the same as two steps of 0.01 s.
    float t = 1 - std::exp(-OrientationSharpness * dt);
    const engine::CharacterMotor& motor = Driven();
    Vec3 smoothed = SlerpDirection(motor.CharacterForward(), lookInputVector_, t).Normalized();
    currentRotation = Quat::LookRotation(smoothed, motor.CharacterUp());
}

void MyCharacterController::UpdateVelocity(Vec3& currentVelocity, float dt) {
    engine::CharacterMotor& motor = Driven();
    const engine::MotorGrounding& ground = motor.Grounding();
    Vec3 up = motor.CharacterUp();

    if (ground.isStableOnGround) {
        // Taken before the velocity is bent along the ground, so a change of slope alters the
        // direction but not the speed.
        float speed = currentVelocity.Length();
        currentVelocity = motor.GetDirectionTangentToSurface(currentVelocity, ground.groundNormal) * speed;

        // The two cross products tilt the input onto the slope while keeping its heading as seen
        // from above; on flat ground they give the input back. Restoring the input's length
        // afterwards keeps slopes from changing the walking speed. Without input the target is
        // zero, which brakes the character.
        Vec3 inputRight = engine::Cross(moveInputVector_, up);
        Vec3 reorientedInput =
            engine::Cross(ground.groundNormal, inputRight).Normalized() * moveInputVector_.Length();
        Vec3 target = reorientedInput * WalkSpeed();

        // With sharpness 15 and a step of 0.02 s, t is about 0.26, so a start from rest towards 10
        // reaches about 2.6 in the first step.
        float t = std::clamp(1 - std::exp(-StableMovementSharpness * dt), 0.0f, 1.0f);
        currentVelocity = engine::Lerp(currentVelocity, target, t);
    } else {
        if (moveInputVector_.LengthSquared() > 0) {
            Vec3 target = moveInputVector_ * MaxAirMoveSpeed;
            if (ground.foundAnyGround) {
                // Too steep to stand on: air control may slide along it but never climb it.
                Vec3 obstructionNormal =
                    engine::Cross(engine::Cross(up, ground.groundNormal), up).Normalized();
                // The obstruction normal is the horizontal part of the ground normal, so this
                // removes the part of the target that points into or away from the slope.
                target = engine::ProjectOnPlane(target, obstructionNormal);
            }
            // Leaves out the part along gravity, so steering in the air neither slows nor speeds
            // the fall.
            Vec3 diff = engine::ProjectOnPlane(target - currentVelocity, Gravity.Normalized());
            currentVelocity += diff * AirAccelerationSpeed * dt;
        }
        currentVelocity += Gravity * dt;
        // Dividing, rather than subtracting a share, means that a positive Drag can never reverse
        // the velocity, even in a long step.
        currentVelocity *= 1.0f / (1.0f + Drag * dt);
    }

    // Cleared in each step so that AfterCharacterUpdate can tell a take-off in this step from a
    // landing.
    jumpedThisFrame_ = false;
    timeSinceJumpRequested_ += dt;
    if (jumpRequested_) {
        bool inAir = AllowJumpingWhenSliding ? !ground.foundAnyGround : !ground.isStableOnGround;
        // Needs an earlier jump, so walking off a ledge does not open it. It is tested before the
        // ground jump, which keeps one press from serving as both the first and the second jump in
        // a step.
        if (AllowDoubleJump && jumpConsumed_ && !doubleJumpConsumed_ && inAir) {
            motor.ForceUnground(0.1f);
            // Replaces the vertical speed instead of adding to it: falling at 6 with a JumpSpeed
            // of 10, the change is 16 and the character rises at 10.
            currentVelocity += up * JumpSpeed - AlongAxis(currentVelocity, up);
            jumpRequested_ = false;
            doubleJumpConsumed_ = true;
            jumpedThisFrame_ = true;
        }

        // The grace time covers a press just after leaving an edge, and jumpConsumed_ keeps it
        // from allowing a second jump right after a real one.
        bool groundJumpAllowed = !jumpConsumed_ && (OnJumpableGround(ground) ||
                                                    timeSinceLastAbleToJump_ <= JumpPostGroundingGraceTime);
        // A wall contact allows a jump even when the ground jump is spent, and its normal takes
        // precedence over that of a slope.
        if (canWallJump_ || groundJumpAllowed) {
            Vec3 direction = up;
            if (canWallJump_) {
                direction = wallJumpNormal_;
            } else if (ground.foundAnyGround && !ground.isStableOnGround) {
                direction = ground.groundNormal;
            }
            motor.ForceUnground(0.1f);
            // The old vertical speed always goes, also for wall and slope jumps.
            currentVelocity += direction * JumpSpeed - AlongAxis(currentVelocity, up);
            jumpRequested_ = false;
            jumpConsumed_ = true;
            jumpedThisFrame_ = true;
        }
    }

    // A wall contact is good for the step it was reported in only.
    canWallJump_ = false;
}

void MyCharacterController::BeforeCharacterUpdate(float) {}

void MyCharacterController::PostGroundingUpdate(float) {}

void MyCharacterController::AfterCharacterUpdate(float dt) {
    if (isCrouching_ && !shouldBeCrouching_) TryStandUp();
    // The timer advances only in UpdateVelocity, so a press gets at least one chance to jump. With
    // a grace time of 0 it is dropped after that step if it went unused.
    if (jumpRequested_ && timeSinceJumpRequested_ > JumpPreGroundingGraceTime) jumpRequested_ = false;

    const engine::MotorGrounding& ground = Driven().Grounding();
    if (OnJumpableGround(ground)) {
        // Landing gives both jumps back, unless this very step took off.
        if (!jumpedThisFrame_) {
            doubleJumpConsumed_ = false;
            jumpConsumed_ = false;
        }
        timeSinceLastAbleToJump_ = 0;
    } else {
        timeSinceLastAbleToJump_ += dt;
    }
}

bool MyCharacterController::IsColliderValidForCollisions(engine::BodyId) {
    return true;
}

void MyCharacterController::OnGroundHit(engine::BodyId, Vec3, Vec3, bool) {}

void MyCharacterController::OnMovementHit(engine::BodyId, Vec3 normal, Vec3, bool stable) {
    // Only a steep surface touched while not standing firmly counts as a wall. With several
    // contacts the last one's normal is kept, and the next UpdateVelocity uses or discards it.
    bool stableGround = Driven().Grounding().isStableOnGround;
    if (AllowWallJump && !stableGround && !stable) {
        canWallJump_ = true;
        wallJumpNormal_ = normal;
    }
}

void MyCharacterController::ProcessHitStabilityReport(engine::BodyId, Vec3, Vec3, bool&) {}

void MyCharacterController::OnDiscreteCollisionDetected(engine::BodyId) {}

void MyCharacterController::Reflect(engine::TypeBuilder<MyCharacterController>& type) {
    type.Base<engine::Component>()
        .Field("Motor", &MyCharacterController::Motor)
        .Field("MaxStableMoveSpeed", &MyCharacterController::MaxStableMoveSpeed)
        .Field("StableMovementSharpness", &MyCharacterController::StableMovementSharpness)
        .Field("OrientationSharpness", &MyCharacterController::OrientationSharpness)
        .Field("MaxAirMoveSpeed", &MyCharacterController::MaxAirMoveSpeed)
        .Field("AirAccelerationSpeed", &MyCharacterController::AirAccelerationSpeed)
        .Field("Drag", &MyCharacterController::Drag)
        .Field("AllowJumpingWhenSliding", &MyCharacterController::AllowJumpingWhenSliding)
        .Field("AllowDoubleJump", &MyCharacterController::AllowDoubleJump)
        .Field("AllowWallJump", &MyCharacterController::AllowWallJump)
        .Field("JumpSpeed", &MyCharacterController::JumpSpeed)
        .Field("JumpPreGroundingGraceTime", &MyCharacterController::JumpPreGroundingGraceTime)
        .Field("JumpPostGroundingGraceTime", &MyCharacterController::JumpPostGroundingGraceTime)
        .Field("Gravity", &MyCharacterController::Gravity)
        .Field("MeshRoot", &MyCharacterController::MeshRoot)
        .Field("CrouchedCapsuleHeight", &MyCharacterController::CrouchedCapsuleHeight)
        .Field("CrouchedMoveSpeed", &MyCharacterController::CrouchedMoveSpeed)
        .Field("stretchHand", &MyCharacterController::stretchHand)
        .Property("JumpRequested", &MyCharacterController::JumpRequested)
        .Property("JumpConsumed", &MyCharacterController::JumpConsumed)
        .Property("DoubleJumpConsumed", &MyCharacterController::DoubleJumpConsumed)
        .Property("MoveInputVector", &MyCharacterController::MoveInputVector)
        .Property("IsCrouching", &MyCharacterController::IsCrouching)
        .Operation("SetInputs", &MyCharacterController::SetInputs)
        .Operation("AddVelocity", &MyCharacterController::AddVelocity);
}

CLASPRIG_GAME_TYPE(MyCharacterController);
