#pragma once
// A kinematic capsule that walks: each step it probes and snaps to the ground, lets its
// controller choose rotation and velocity, then sweeps itself through the level, sliding along
// walls, climbing steps and walkable slopes and never passing through anything solid.
//
// Position() is the bottom of the capsule (the feet); the capsule stands along CharacterUp().
// The motor keeps a skin of kSkinWidth between itself and what it stands on or walks against.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace bullet {
class CapsuleProbe;
struct BodySlot;
struct SweepHit;
}  // namespace bullet

class CharacterMotor {
  public:
    // Thin enough to be invisible, thick enough that sweeps never start in contact; smaller
    // than PhysicsWorld::kTouchDistance so that walking into a body still counts as touching it.
    static constexpr float kSkinWidth = 0.01f;

    CharacterMotor(PhysicsWorld& world, float capsuleRadius, float capsuleHeight, Vec3 position,
                   Quat rotation);
    ~CharacterMotor();
    CharacterMotor(const CharacterMotor&) = delete;
    CharacterMotor& operator=(const CharacterMotor&) = delete;

    // The receiver of the callbacks; the caller keeps it alive while it is set (null = none).
    void SetController(ICharacterController* controller);

    // One step of dt seconds, in this order: BeforeCharacterUpdate; pushing the capsule out of
    // anything that moved into it; ground probe and snap (skipped while ForceUnground runs)
    // with ProcessHitStabilityReport and OnGroundHit; PostGroundingUpdate; UpdateRotation;
    // UpdateVelocity; the move, with ProcessHitStabilityReport and OnMovementHit for every
    // obstruction; OnDiscreteCollisionDetected (when enabled); AfterCharacterUpdate.
    void Simulate(float dt);

    // Teleport. Bypassing interpolation also makes the previous pose the new one, so a
    // renderer interpolating between steps does not glide the character across the level.
    void SetPositionAndRotation(Vec3 position, Quat rotation, bool bypassInterpolation = true);
    void SetVelocity(Vec3 velocity);

    Vec3 Position() const { return position_; }
    Quat Rotation() const { return rotation_; }
    Vec3 Velocity() const { return velocity_; }
    // Between the pose before the last Simulate (alpha 0) and after it (alpha 1).
    Vec3 InterpolatedPosition(float alpha) const;
    Quat InterpolatedRotation(float alpha) const;
    Vec3 CharacterUp() const { return rotation_.Up(); }
    Vec3 CharacterForward() const { return rotation_.Forward(); }
    Vec3 CharacterRight() const { return rotation_.Right(); }
    float CapsuleRadius() const { return radius_; }
    float CapsuleHeight() const { return height_; }
    // Whether a capsule of that height standing on these feet would be clear of everything
    // the character collides with.
    bool CapsuleFits(float height) const;
    // The capsule made that tall on the same feet (crouching, standing up). Growing waits for
    // room: false, and nothing changed, while the taller capsule would not fit.
    bool SetCapsuleHeight(float height);

    const MotorGrounding& Grounding() const { return grounding_; }
    const MotorGrounding& LastGrounding() const { return lastGrounding_; }  // the step before

    // Skip ground probing and snapping for this long, so that a jump can leave the ground;
    // the step in which it is called already moves as if in the air.
    void ForceUnground(float seconds = 0.1f);
    bool MustUnground() const { return ungroundThisStep_ || ungroundTimer_ > 0; }

    // `direction` turned into the plane of `surfaceNormal` (keeping its heading about the
    // character's up axis), as a unit vector.
    Vec3 GetDirectionTangentToSurface(Vec3 direction, Vec3 surfaceNormal) const;

    // The capsule's own kinematic body: triggers see it, rays can hit it, other bodies touch it.
    BodyId Body() const { return body_; }

    float maxStableSlopeDegrees = 60.0f;
    float maxStepHeight = 0.5f;
    // How far below the capsule ground is looked for and snapped to while the character was on
    // stable ground; keeps it on the ground walking down slopes and stairs.
    float groundSnapDistance = 0.5f;
    bool discreteCollisionEvents = false;

  private:
    struct Advance {
        Vec3 offset;
        float travel = 0;
    };
    struct GroundVerdict {
        bool stable = false;
        Vec3 normal;
    };
    // The last ground probe's find, before the controller's say on its stability.
    struct GroundFind {
        BodyId body;
        Vec3 point;
        GroundVerdict verdict;
    };

    bool Accepts(const bullet::BodySlot& slot) const;
    Vec3 CenterAt(Vec3 feet) const;
    bool IsStableNormal(Vec3 normal) const;
    GroundVerdict JudgeGround(const bullet::SweepHit& hit) const;
    Advance AdvanceToHit(Vec3 direction, const bullet::SweepHit& hit) const;
    float StandingReach() const;
    bool ResolveOverlaps();
    void ProbeGround(float dt);
    GroundVerdict ReportGround(const GroundFind& find);
    void Move(float dt);
    bool TryStepUp(Vec3& remaining, Vec3& groundNormal);
    void ReportTouchingBodies();

    PhysicsWorld& world_;
    std::unique_ptr<bullet::CapsuleProbe> probe_;
    ICharacterController* controller_ = nullptr;
    BodyId body_;
    float radius_, height_;
    Vec3 position_, previousPosition_;
    Quat rotation_, previousRotation_;
    Vec3 velocity_;
    MotorGrounding grounding_, lastGrounding_;
    float ungroundTimer_ = 0;
    bool ungroundThisStep_ = false;
    // Set when the last step stood still on stable ground without pushing out of anything: if
    // the capsule and everything around it are where they were, the next step knows its
    // ground without probing.
    bool restingOnGround_ = false;
    GroundFind lastGround_;
    std::vector<BodyContact> contacts_;
};

}  // namespace engine
