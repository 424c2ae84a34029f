#pragma once
// Makes the collider on the same object move: simulated (dynamic) or driven by code
// (kinematic). Forces and impulses are gathered and handed to the simulation at the next
// physics step, so game code may push a body at any time, even before it has one.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilderFwd.h"

namespace engine {

class Collider;

class Rigidbody final : public Component {
  public:
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;

    // Continuous force in newtons, acting over the next physics step.
    void AddForce(Vec3 force) { pendingForce_ = pendingForce_ + force; }
    // A change of momentum (newton seconds), at once at the next physics step.
    void AddImpulse(Vec3 impulse) { pendingImpulse_ = pendingImpulse_ + impulse; }
    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);

    static void Reflect(TypeBuilder<Rigidbody>& type);

  private:
    friend class PhysicsScene;
    Collider* BodyCollider() const;

    Vec3 pendingForce_;
    Vec3 pendingImpulse_;
    Vec3 pendingVelocity_;
    bool hasPendingVelocity_ = false;
};

}  // namespace engine
