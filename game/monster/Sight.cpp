#include "game/monster/Sight.h"

#include "engine/physics/Collider.h"

namespace {

// Trigger volumes a ray passes through before it gives up (the level has a few in a row).
constexpr int kMostTriggersSeenThrough = 8;

}  // namespace

std::optional<engine::RaycastHit> FirstSolidHit(const engine::World& world, engine::Vec3 origin,
                                                engine::Vec3 direction, float distance,
                                                std::vector<engine::BodyId> passed) {
    for (int i = 0; i < kMostTriggersSeenThrough; ++i) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(world, origin, direction, distance, engine::Physics::kAllLayers, passed,
                                      hit))
            return std::nullopt;
        const auto* hitCollider = dynamic_cast<const engine::Collider*>(hit.collider.Get());
        if (hitCollider == nullptr || !hitCollider->isTrigger) return hit;
        passed.push_back(hit.body);
    }
    return std::nullopt;
}
