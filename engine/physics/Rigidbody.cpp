/*
 * Reads and sets a body's velocity through the collider on the same object, since the collider
 * holds the simulated body.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

Collider* Rigidbody::BodyCollider() const {
    return Object().GetComponent<Collider>();
}

Vec3 Rigidbody::Velocity() const {
    PhysicsScene* scene = GetWorld().TryService<PhysicsScene>();
    Collider* collider = BodyCollider();
    // A velocity still waiting wins over the simulated one, so callers read back what they set
    // even before a body exists.
    if (hasPendingVelocity_) return pendingVelocity_;
    if (!scene || !collider || collider->Body().IsNull()) return {};
    return scene->Bodies().Velocity(collider->Body());
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    // A second call replaces the first, where AddForce and AddImpulse add up.
    pendingVelocity_ = velocity;
    hasPendingVelocity_ = true;
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& type) {
    type.Base<Component>()
        .Field("mass", &Rigidbody::mass)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Operation("AddForce", &Rigidbody::AddForce)
        .Operation("AddImpulse", &Rigidbody::AddImpulse);
}

}  // namespace engine
