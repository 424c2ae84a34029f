#pragma once
// What a baked navigation mesh owns, and the searches that both the path queries and the
// crowd's agents are planned with. Internal to the navigation module.

#include "engine/core/Math.h"
#include "engine/nav/DetourOwners.h"
#include "engine/nav/NavPortalGraph.h"

#include <optional>
#include <vector>

namespace engine::nav_detail {

// A point on the mesh and the polygon it lies on.
struct MeshPoint {
    dtPolyRef poly = 0;
    Vec3 point;
};

// The polygons of a planned walk, from the start polygon on, and where the walk ends.
struct Route {
    std::vector<dtPolyRef> polys;
    Vec3 end;
    dtPolyRef goalPoly = 0;    // the polygon nearest the goal, reached or not
    bool reachesGoal = false;  // false: the goal could not be reached, `end` is the closest point
    bool cutShort = false;     // the search ran out of room before it settled; plan again later
};

// Which search plans a walk. Detour's own is kept to check the faster one against, and for
// the goals no walk reaches, where its explored polygons tell the nearest reachable point.
enum class WalkSearch { Landmarks, Detour };

struct NavMeshData {
    // Longest walk, in polygons, that one search returns.
    static constexpr int kMaxRoutePolys = 2048;
    // Search nodes for one path search: enough to cover every polygon of a large level.
    static constexpr int kSearchNodes = 8192;

    DetourMeshPtr mesh;
    DetourQueryPtr query;
    dtQueryFilter filter;
    Vec3 boundsMin, boundsMax;
    int polygonCount = 0;
    NavPortalGraph portalGraph;  // built once the mesh is complete
    // Reused by the queries so that a path query allocates nothing.
    mutable Route scratchRoute;

    // Nearest mesh point within p ± halfExtents.
    std::optional<MeshPoint> Nearest(Vec3 p, Vec3 halfExtents) const;
    // Nearest mesh point within p ± halfExtents, else the nearest anywhere on the mesh.
    std::optional<MeshPoint> Snap(Vec3 p, Vec3 halfExtents) const;
    // Plans a walk from `start` to `goal`, or to the reachable point closest to it.
    bool Plan(const MeshPoint& start, Vec3 goal, Vec3 goalExtents, Route& route,
              WalkSearch search = WalkSearch::Landmarks) const;
    // The corners of a planned walk, `start` and the route's end included.
    void Corners(Vec3 start, const Route& route, std::vector<Vec3>& corners) const;

  private:
    // After a search that could not reach its goal: the explored polygon nearest the goal,
    // and the walk to it.
    void RouteToNearestExplored(Vec3 goal, Route& route) const;

    mutable std::vector<float> cornerScratch_;
};

}  // namespace engine::nav_detail
