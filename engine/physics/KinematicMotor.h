#pragma once
// The character motor as a component: a kinematic capsule standing on the object's position
// (the feet), moved each physics step by the controller it is given. The capsule's body maps
// back to this component, so triggers and other bodies see the character's object.
// The capsule sizes and slope and step limits are read when the motor first activates.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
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
    // The motor moving the capsule: its pose, velocity and grounding are the character's, and
    // the controller steers through it. Null until the component first activates in a physics
    // scene.
    CharacterMotor* Character() { return motor_.get(); }
    const CharacterMotor* Character() const { return motor_.get(); }
    // The capsule's body (null before the motor first activated), as a collider's body.
    BodyId Body() const;
    // For the driver: skip ground probing and snapping for a while (see CharacterMotor).
    void ForceUnground(float seconds);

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
