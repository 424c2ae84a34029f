/*
 * Casts rays through the physics world of a scene and translates the body hit into the component
 * and object that own it. Both overloads end in the same query, and the caller's result is written
 * only after a hit.
 */
#include "engine/physics/Physics.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

void Fill(const PhysicsScene& scene, const RayHit& ray, RaycastHit& hit) {
    // Clears references left from an earlier query, since a body without a living owner fills in
    // only the geometric fields and the body id.
    hit = RaycastHit{};
    hit.point = ray.point;
    hit.normal = ray.normal;
    hit.distance = ray.distance;
    hit.body = ray.body;
    if (Component* owner = scene.OwnerOf(ray.body)) {
        hit.collider = owner;
        hit.object = &owner->Object();
        if (owner->Object().GetComponent<Rigidbody>()) hit.rigidbodyObject = &owner->Object();
    }
}
}  // namespace

bool Physics::Raycast(const World& world, Vec3 origin, Vec3 direction, float maxDistance,
                      std::uint32_t layerMask, RaycastHit& hit) {
    // Shared by all calls, so a plain ray does not construct a list each time.
    static const std::vector<BodyId> kNone;
    return Raycast(world, origin, direction, maxDistance, layerMask, kNone, hit);
}

bool Physics::Raycast(const World& world, Vec3 origin, Vec3 direction, float maxDistance,
                      std::uint32_t layerMask, const std::vector<BodyId>& ignored, RaycastHit& hit) {
    PhysicsScene* scene = world.TryService<PhysicsScene>();
    if (!scene) return false;
    // A local result keeps the caller's `hit` unchanged on a miss.
    RayHit ray;
    if (!scene->Bodies().Raycast(origin, direction, maxDistance, layerMask, ignored, ray)) return false;
    Fill(*scene, ray, hit);
    return true;
}

}  // namespace engine
