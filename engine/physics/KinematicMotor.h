#pragma once
// The character motor as a component: a kinematic capsule standing on the object's position
// (the feet), moved each physics step by the controller it is given. The capsule's body maps
// back to this component, so triggers and other bodies see the character's object.
// The capsule sizes and slope and step limits are read when the motor first activates.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterMotor.h"

namespace engine {

class KinematicMotor final : public Component {
  public:
    KinematicMotor();
    ~KinematicMotor() override;

    float capsuleRadius = 0.5f;
    float capsuleHeight = 2.0f;
    float maxStableSlopeDegrees = 60.0f;
    float maxStepHeight = 0.5f;
    float groundSnapDistance = 0.5f;

    // The movement logic the motor calls each step. A component that implements the interface
    // is held by reference: once it is destroyed the motor simply stops calling it. Anything
    // else must outlive its registration. nullptr: none.
    void SetController(ICharacterController* controller);

    // Teleport; the object follows at once.
    void SetPositionAndRotation(Vec3 position, Quat rotation, bool bypassInterpolation = true);
    void SetVelocity(Vec3 velocity);

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 Velocity() const;
    Vec3 CharacterUp() const { return Rotation().Up(); }
    Vec3 CharacterForward() const { return Rotation().Forward(); }
    Vec3 CharacterRight() const { return Rotation().Right(); }
    const MotorGrounding& Grounding() const;
    const MotorGrounding& LastGrounding() const;
    void ForceUnground(float seconds = 0.1f);
    Vec3 GetDirectionTangentToSurface(Vec3 direction, Vec3 surfaceNormal) const;
    // The capsule's body (null before the motor first activated).
    BodyId Body() const;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroyed() override;

    static void Reflect(TypeBuilder<KinematicMotor>& type);

  private:
    friend class PhysicsScene;
    // The physics scene's step: follows code moves of the object, simulates, writes back.
    void Simulate(float dt);
    // The physics world is going away first; let go of the capsule without touching it again.
    void DropMotor() { motor_.reset(); }

    std::unique_ptr<CharacterMotor> motor_;
    ICharacterController* controller_ = nullptr;
    Ref<Component> controllerComponent_;
    bool controllerIsComponent_ = false;
    Vec3 writtenPosition_;
    Quat writtenRotation_;
};

}  // namespace engine
