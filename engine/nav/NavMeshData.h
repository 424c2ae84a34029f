#pragma once
// What a baked navigation mesh owns, and the searches that both the path queries and the
// crowd's agents are planned with. Internal to the navigation module.

#include "engine/core/Math.h"
#include "engine/nav/DetourOwners.h"
#include "engine/nav/NavPortalGraph.h"
#include "engine/nav/NavWalker.h"

#include <array>
#include <cstddef>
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

// Recast's area id of the polygons under headroom too low to stand in; the rest keep
// RC_WALKABLE_AREA.
constexpr unsigned char kCrouchArea = 1;
// The polygon flags the walkers' filters test: every polygon has exactly one.
constexpr unsigned short kStandingFlag = 1;
constexpr unsigned short kCrouchFlag = 2;

// How one kind of walker searches the mesh: the polygons it may cross and the walk search over
// them.
struct WalkerSearch {
    dtQueryFilter filter;
    NavPortalGraph portalGraph;  // built once the mesh is complete
};

struct NavMeshData {
    // Longest walk, in polygons, that one search returns.
    static constexpr int kMaxRoutePolys = 2048;
    // Search nodes for one path search: enough to cover every polygon of a large level.
    static constexpr int kSearchNodes = 8192;

    DetourMeshPtr mesh;
    DetourQueryPtr query;
    Vec3 boundsMin, boundsMax;
    int polygonCount = 0;
    int crouchPolygonCount = 0;
    // By NavWalker. A mesh without a crouch area has one search for both: the walker who can
    // crouch finds the same walks, and the landmark tables are not kept twice.
    std::array<WalkerSearch, 2> walkers;
    // Reused by the queries so that a path query allocates nothing.
    mutable Route scratchRoute;

    const WalkerSearch& For(NavWalker walker) const {
        const NavWalker searching = crouchPolygonCount > 0 ? walker : NavWalker::Standing;
        return walkers[static_cast<std::size_t>(searching)];
    }
    // Fills both walkers' searches once every tile is in the mesh.
    void PrepareWalkers();

    // Nearest point within p ± halfExtents of the mesh the walker may walk.
    std::optional<MeshPoint> Nearest(Vec3 p, Vec3 halfExtents, NavWalker walker) const;
    // Nearest point within p ± halfExtents, else the nearest anywhere the walker may walk.
    std::optional<MeshPoint> Snap(Vec3 p, Vec3 halfExtents, NavWalker walker) const;
    // Plans the walker's walk from `start` to `goal`, or to the reachable point closest to it.
    bool Plan(const MeshPoint& start, Vec3 goal, Vec3 goalExtents, Route& route, NavWalker walker,
              WalkSearch search = WalkSearch::Landmarks) const;
    // The corners of a planned walk, `start` and the route's end included.
    void Corners(Vec3 start, const Route& route, std::vector<Vec3>& corners) const;
    // The same walk with a corner wherever it enters or leaves the crouch area.
    void Waypoints(Vec3 start, const Route& route, std::vector<NavWaypoint>& waypoints) const;

  private:
    // After a search that could not reach its goal: the explored polygon nearest the goal,
    // and the walk to it.
    void RouteToNearestExplored(Vec3 goal, Route& route) const;
    // Detour's straight path along the route into the scratch buffers; its corner count, 0 when
    // it failed.
    int StraightPath(Vec3 start, const Route& route, int options) const;

    mutable std::vector<float> cornerScratch_;
    mutable std::vector<dtPolyRef> cornerPolys_;
};

}  // namespace engine::nav_detail
