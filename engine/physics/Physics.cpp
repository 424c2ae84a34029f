#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {
// Enough passes for a camera inside a character made of a few colliders.
constexpr int kMaxIgnoredPasses = 8;
// How far past an ignored hit the ray goes on, so it cannot find the same surface again.
constexpr float kPassEpsilon = 1e-3f;

void Fill(const PhysicsScene& scene, const RayHit& ray, float distance, RaycastHit& hit) {
    hit = RaycastHit{};
    hit.point = ray.point;
    hit.normal = ray.normal;
    hit.distance = distance;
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
    PhysicsScene* scene = world.TryService<PhysicsScene>();
    if (!scene) return false;
    RayHit ray;
    if (!scene->Bodies().Raycast(origin, direction, maxDistance, layerMask, ray)) return false;
    Fill(*scene, ray, ray.distance, hit);
    return true;
}

bool Physics::Raycast(const World& world, Vec3 origin, Vec3 direction, float maxDistance,
                      std::uint32_t layerMask, const std::vector<BodyId>& ignored, RaycastHit& hit) {
    PhysicsScene* scene = world.TryService<PhysicsScene>();
    if (!scene) return false;
    const Vec3 dir = direction.Normalized();
    if (dir.LengthSquared() == 0) return false;
    float travelled = 0;
    for (int pass = 0; pass < kMaxIgnoredPasses && travelled < maxDistance; ++pass) {
        RayHit ray;
        if (!scene->Bodies().Raycast(origin + dir * travelled, dir, maxDistance - travelled, layerMask, ray))
            return false;
        if (std::find(ignored.begin(), ignored.end(), ray.body) == ignored.end()) {
            Fill(*scene, ray, travelled + ray.distance, hit);
            return true;
        }
        travelled += ray.distance + kPassEpsilon;
    }
    return false;
}

}  // namespace engine
