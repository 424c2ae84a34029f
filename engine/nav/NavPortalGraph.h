#pragma once
// The walk search of a baked mesh, faster than Detour's own on cluttered levels. Internal to
// the navigation module.
//
// The search runs over crossings of the portals (the edges polygons share) instead of the
// polygons: the middle of a narrow opening, a few points along a wide one. A walk goes from the
// start to a crossing of its polygon, from crossing to crossing across polygons, and from a
// crossing of the goal's polygon to the goal, each step a straight line. Because the steps
// never change, the distances from a few landmark crossings to every other one are worked out
// at bake time, and the triangle inequality over them gives the search a far sharper estimate
// of the distance left than the straight line: across a warehouse full of crates the straight
// line is badly optimistic and Detour opens most of the level, the landmarks let this search
// open little more than the corridor. The estimate never overshoots, so the walk found is the
// shortest over the crossings.

#include "engine/core/Math.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::nav_detail {

class NavPortalGraph {
  public:
    // Portals between polygons that `filter` lets through; off-mesh links are left out.
    void Build(const dtNavMesh& mesh, const dtQueryFilter& filter);

    // The polygons of the shortest walk from `start` on `startPoly` to `goal` on `goalPoly`,
    // both included, into `polys`. False when this graph cannot answer (the two are not
    // connected, or a polygon is not in it): the caller asks Detour instead.
    bool FindWalk(dtPolyRef startPoly, Vec3 start, dtPolyRef goalPoly, Vec3 goal,
                  std::vector<dtPolyRef>& polys) const;

    std::size_t ByteSize() const;

  private:
    static constexpr int kLandmarks = 8;
    static constexpr int kNone = -1;

    struct Portal {
        Vec3 midpoint;  // where the walk crosses
        int polys[2];
    };
    struct Step {
        int portal;
        float length;
    };
    struct Open {
        float estimate;  // cost so far plus the bound on what is left
        float cost;
        int node;
        bool operator<(const Open& other) const { return estimate > other.estimate; }  // a min-heap
    };

    int PolyIndex(dtPolyRef ref) const;
    void ShortestFrom(int source, std::vector<float>& distance) const;
    void ChooseLandmarks();
    float LowerBound(int portal, Vec3 goal, const float* goalLandmark) const;

    const dtNavMesh* mesh_ = nullptr;
    std::vector<int> tileFirstPoly_;  // by tile index: index of its first polygon
    std::vector<dtPolyRef> polyRefs_;
    std::vector<int> polyComponent_;    // kNone: not walkable
    std::vector<int> polyPortalBegin_;  // portals of polygon p: [begin[p], begin[p + 1])
    std::vector<int> polyPortals_;
    std::vector<Portal> portals_;
    std::vector<int> stepBegin_;  // steps from portal n: [begin[n], begin[n + 1])
    std::vector<Step> steps_;
    int landmarkCount_ = 0;
    int landmarkIsland_ = kNone;           // the landmarks all lie on the largest island
    std::vector<float> landmarkDistance_;  // [portal * kLandmarks + landmark], zero for unused ones

    // Search state, reused; a node is fresh when its stamp is not the current search's.
    mutable std::uint32_t search_ = 0;
    mutable std::vector<std::uint32_t> stamp_;
    mutable std::vector<float> cost_;
    mutable std::vector<float> bound_;  // the estimate of what is left, worked out once a search
    mutable std::vector<int> parent_;
    mutable std::vector<Open> open_;
    mutable std::vector<int> backtrack_;
};

}  // namespace engine::nav_detail
