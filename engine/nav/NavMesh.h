#pragma once
// A baked navigation mesh of one level and the path queries over it. Bake it once when the
// level loads; the queries are cheap enough to run every frame. Main thread only: the queries
// share one search state.

#include "engine/core/Math.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavWalker.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

namespace nav_detail {
struct NavMeshData;
struct Route;
}  // namespace nav_detail

class NavMesh {
  public:
    // Bakes the walkable surface of a triangle soup. A triangle can be walked on only when it
    // winds counter-clockwise seen from above (its normal cross(v1-v0, v2-v0) points up) and is
    // no steeper than the settings allow. Bad input or nothing walkable: an error log line
    // saying why, and nullopt.
    static std::optional<NavMesh> Bake(std::span<const Vec3> vertices, std::span<const int> indices,
                                       const NavBuildSettings& settings);

    NavMesh(NavMesh&&) noexcept;
    NavMesh& operator=(NavMesh&&) noexcept;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;
    ~NavMesh();

    // Fills straightPath with the corners of the walker's shortest walk from `from` to `to`,
    // both ends included and snapped onto the mesh the walker may walk. When `to` cannot be
    // reached (another island, off the mesh, past a crouch-only way for a standing walker) the
    // path ends at the reachable point closest to it. False, with an empty path, only when
    // there is no mesh or an input is not a finite point.
    bool FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& straightPath,
                  NavWalker walker = NavWalker::Standing) const;
    // The same walk with a corner wherever it enters or leaves the crouch area, each corner
    // saying whether the stretch to it must be crouched through.
    bool FindPath(Vec3 from, Vec3 to, std::vector<NavWaypoint>& walk, NavWalker walker) const;

    // The point the walker may stand on nearest to p within the box p ± searchExtents, or nullopt.
    std::optional<Vec3> ClosestPoint(Vec3 p, Vec3 searchExtents = {2, 4, 2},
                                     NavWalker walker = NavWalker::Standing) const;

    int PolygonCount() const;
    // Polygons of the crouch area, counted in PolygonCount too.
    int CrouchPolygonCount() const;
    // Memory held by the mesh and its path search, in bytes.
    std::size_t ByteSize() const;

    // Shared with the crowds made over this mesh, so they stay usable whatever the order in
    // which the two are destroyed.
    const std::shared_ptr<nav_detail::NavMeshData>& Data() const { return data_; }

  private:
    explicit NavMesh(std::shared_ptr<nav_detail::NavMeshData> data);
    // The walker's route into the scratch route, or nullptr (logged) when there is none.
    const nav_detail::Route* PlanRoute(Vec3 from, Vec3 to, NavWalker walker, Vec3& start) const;

    std::shared_ptr<nav_detail::NavMeshData> data_;
};

}  // namespace engine
