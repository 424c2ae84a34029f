#pragma once
// What blocks a look across the level: walls, doors and furniture do; the level's trigger
// volumes (quest areas, hazards) hide nothing.

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

namespace engine {
class World;
}

// The first collider a ray meets within `distance` that is not a trigger volume, passing
// through the bodies of `passed` (the looker's own, the one looked at).
std::optional<engine::RaycastHit> FirstSolidHit(const engine::World& world, engine::Vec3 origin,
                                                engine::Vec3 direction, float distance,
                                                std::vector<engine::BodyId> passed);
