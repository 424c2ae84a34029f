#pragma once
// The voxel bake from triangles to a Detour mesh. Internal: NavMesh::Bake checks the input
// first and then calls this.

#include "engine/core/Math.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavMeshData.h"

#include <memory>
#include <span>

namespace engine::nav_detail {

// Input already checked. Null, with an error log line saying why, when nothing walkable
// results or a stage fails.
std::shared_ptr<NavMeshData> BakeNavMeshData(std::span<const Vec3> vertices, std::span<const int> indices,
                                             const NavBuildSettings& settings);

}  // namespace engine::nav_detail
