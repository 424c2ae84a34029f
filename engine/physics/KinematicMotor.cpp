/*
 * Runs a CharacterMotor on behalf of a scene object and keeps the two poses in step. The motor is
 * created on first activation, kept while the component is disabled, and destroyed with it or when
 * the physics scene goes away. In between, the scene calls Simulate once per physics step, which
 * takes over code moves of the object, runs the controller and writes the result back.
 */
#include "engine/physics/KinematicMotor.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

KinematicMotor::KinematicMotor() = default;
KinematicMotor::~KinematicMotor() = default;

void KinematicMotor::SetController(ICharacterController* controller) {
    controller_ = controller;
    auto* component = dynamic_cast<Component*>(controller);
    // The flag tells two meanings of an empty controllerComponent_ apart: a controller that is no
    // component, which stays in use, and a component that was destroyed, which Simulate must drop.
    controllerIsComponent_ = component != nullptr;
    controllerComponent_ = component;
}

void KinematicMotor::SetPositionAndRotation(Vec3 position, Quat rotation, bool bypassInterpolation) {
    rotation = rotation.Normalized();
    if (motor_) motor_->SetPositionAndRotation(position, rotation, bypassInterpolation);
    Object().SetPosition(position);
    Object().SetRotation(rotation);
    // Read back from the object rather than copied from the arguments, because Simulate compares
    // for exact equality and any rounding in the object's transform would look like a code move.
    writtenPosition_ = Object().Position();
    writtenRotation_ = Object().Rotation();
}

BodyId KinematicMotor::Body() const {
    return motor_ ? motor_->Body() : BodyId{};
}

void KinematicMotor::ForceUnground(float seconds) {
    if (motor_) motor_->ForceUnground(seconds);
}

void KinematicMotor::OnActivate() {
    PhysicsScene* scene = GetWorld().TryService<PhysicsScene>();
    if (!scene) return;
    SceneObject& object = Object();
    if (!motor_) {
        motor_ = std::make_unique<CharacterMotor>(scene->Bodies(), capsuleRadius, capsuleHeight,
                                                  object.Position(), object.Rotation());
        motor_->maxStableSlopeDegrees = maxStableSlopeDegrees;
        motor_->maxStepHeight = maxStepHeight;
        motor_->groundSnapDistance = groundSnapDistance;
        // Adoption lasts until destruction, unlike Attach, so the scene can also drop the motor of
        // a disabled component when it is torn down.
        scene->Adopt(*this);
    } else {
        scene->Bodies().SetEnabled(motor_->Body(), true);
        // The object may have moved while the capsule was disabled; bypassing interpolation avoids
        // a glide from the old place.
        motor_->SetPositionAndRotation(object.Position(), object.Rotation(), true);
    }
    writtenPosition_ = object.Position();
    writtenRotation_ = object.Rotation();
    scene->Attach(*this);
}

void KinematicMotor::OnDeactivate() {
    PhysicsScene* scene = GetWorld().TryService<PhysicsScene>();
    if (!scene || !motor_) return;
    scene->Detach(*this);
    scene->Bodies().SetEnabled(motor_->Body(), false);
}

void KinematicMotor::OnDestroyed() {
    PhysicsScene* scene = GetWorld().TryService<PhysicsScene>();
    if (scene && motor_) {
        // The scene lets go of the component first, then the motor is destroyed while the physics
        // world it refers to still exists.
        scene->Forget(*this);
        motor_.reset();
    }
}

void KinematicMotor::Simulate(float dt) {
    if (!motor_) return;
    SceneObject& object = Object();
    // A pose other than the one last written means that code moved the object, so the motor
    // teleports there before simulating. Without this the write-back below would undo the move.
    if (!(object.Position() == writtenPosition_) || !(object.Rotation() == writtenRotation_))
        motor_->SetPositionAndRotation(object.Position(), object.Rotation(), true);
    if (controllerIsComponent_ && controllerComponent_ == nullptr) {
        controller_ = nullptr;
        controllerIsComponent_ = false;
    }
    // Handed over every step, so a controller set before the motor existed, or dropped just above,
    // takes effect here.
    motor_->SetController(controller_);
    motor_->Simulate(dt);
    object.SetPosition(motor_->Position());
    object.SetRotation(motor_->Rotation());
    writtenPosition_ = object.Position();
    writtenRotation_ = object.Rotation();
}

void KinematicMotor::Reflect(TypeBuilder<KinematicMotor>& type) {
    type.Base<Component>()
        .Field("capsuleRadius", &KinematicMotor::capsuleRadius)
        .Field("capsuleHeight", &KinematicMotor::capsuleHeight)
        .Field("maxStableSlopeDegrees", &KinematicMotor::maxStableSlopeDegrees)
        .Field("maxStepHeight", &KinematicMotor::maxStepHeight)
        .Field("groundSnapDistance", &KinematicMotor::groundSnapDistance)
        .Operation("ForceUnground", &KinematicMotor::ForceUnground);
}

}  // namespace engine
