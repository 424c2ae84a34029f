/*
 * Enters the physics components in the reflection registry under fixed text names, so it has to
 * run before anything looks one of them up by name.
 */
#include "engine/physics/RegisterPhysicsTypes.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/KinematicMotor.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void RegisterPhysicsTypes() {
    Register<BoxCollider>("BoxCollider");
    Register<SphereCollider>("SphereCollider");
    Register<CapsuleCollider>("CapsuleCollider");
    Register<MeshCollider>("MeshCollider");
    Register<Rigidbody>("Rigidbody");
    Register<KinematicMotor>("KinematicMotor");
}

}  // namespace engine
