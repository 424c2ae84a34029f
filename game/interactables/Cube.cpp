/*
 * Finds its rigid body on the first frame and forwards pushes to it; without a body, pushes do
 * nothing.
 */
#include "game/interactables/Cube.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/core/TypeRegistration.h"

void Cube::OnFirstFrame() {
    rigidbody_ = Object().GetComponent<engine::Rigidbody>();
    if (!rigidbody_) engine::log::Error("Cube '{}' has no rigid body to push", Object().Name());
}

void Cube::AddForce(engine::Vec3 transformForward) {
    if (!rigidbody_) return;
    // The vector is not normalised, so its length scales the push: (0, 0, 1) gives a force of 100
    // along z, (0, 0, 0.5) gives 50.
    rigidbody_->AddForce(transformForward * kPushStrength);
}

void Cube::Reflect(engine::TypeBuilder<Cube>& type) {
    type.Base<engine::Component>().Operation("AddForce", &Cube::AddForce);
}

CLASPRIG_CONTENT_KIND(Cube);
