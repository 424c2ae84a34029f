/*
 * Passes a collider's activation, deactivation and destruction on to the physics scene of its
 * world, and registers the fields of each collider type for reflection. The scene is looked up
 * anew on every call, and in a world without one the hooks do nothing. The body handle is only
 * read here, never assigned.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

void Collider::OnActivate() {
    if (PhysicsScene* scene = GetWorld().TryService<PhysicsScene>()) scene->Attach(*this);
}

void Collider::OnDeactivate() {
    if (PhysicsScene* scene = GetWorld().TryService<PhysicsScene>()) scene->Detach(*this);
}

void Collider::OnDestroyed() {
    if (PhysicsScene* scene = GetWorld().TryService<PhysicsScene>()) scene->Release(*this);
}

void Collider::RefreshShape() {
    PhysicsScene* scene = GetWorld().TryService<PhysicsScene>();
    // An inactive collider has a null body, so there is nothing to rebuild.
    if (!scene || body_.IsNull()) return;
    scene->Rebuild(*this);
}

void Collider::Reflect(TypeBuilder<Collider>& type) {
    type.Base<Component>()
        .Field("isTrigger", &Collider::isTrigger)
        .Field("walkable", &Collider::walkable)
        .Field("opensInPlay", &Collider::opensInPlay)
        .Field("center", &Collider::center);
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type) {
    type.Base<Collider>().Field("size", &BoxCollider::size);
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& type) {
    type.Base<Collider>().Field("radius", &SphereCollider::radius);
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& type) {
    type.Base<Collider>().Field("radius", &CapsuleCollider::radius).Field("height", &CapsuleCollider::height);
}

ShapeDesc MeshCollider::Shape() const {
    ShapeDesc shape = ShapeDesc::TriangleMesh(vertices, indices);
    // TriangleMesh is given no center, unlike the factories the other shapes use, so it is set
    // afterwards; without this line the mesh would ignore the collider's center field.
    shape.center = center;
    return shape;
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& type) {
    type.Base<Collider>().Field("vertices", &MeshCollider::vertices).Field("indices", &MeshCollider::indices);
}

}  // namespace engine
