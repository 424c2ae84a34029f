#include "engine/nav/NavMeshData.h"

#include "engine/nav/DetourVec.h"

#include <DetourNode.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::nav_detail {

namespace {

// The polygon nearest a point among those a box search hands over. Same rule as Detour's own
// nearest search: a point right above a polygon counts as on it when within climbing height.
class NearestPolygon final : public dtPolyQuery {
  public:
    NearestPolygon(const dtNavMeshQuery& query, Vec3 point) : query_(query), point_(point) {}

    void process(const dtMeshTile* tile, dtPoly**, dtPolyRef* refs, int count) override {
        DtPoint point(point_);
        for (int i = 0; i < count; ++i) {
            float closest[3];
            bool over = false;
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], point.data(), closest, &over))) continue;
            Vec3 offset = point_ - ToVec3(closest);
            float distance;
            if (over) {
                float above = std::fabs(offset.y) - tile->header->walkableClimb;
                distance = above > 0 ? above * above : 0;
            } else {
                distance = offset.LengthSquared();
            }
            if (distance < bestDistance_) {
                bestDistance_ = distance;
                best_ = MeshPoint{refs[i], ToVec3(closest)};
            }
        }
    }

    const std::optional<MeshPoint>& Best() const { return best_; }

  private:
    const dtNavMeshQuery& query_;
    Vec3 point_;
    float bestDistance_ = std::numeric_limits<float>::max();
    std::optional<MeshPoint> best_;
};

}  // namespace

void NavMeshData::PrepareWalkers() {
    WalkerSearch& standing = walkers[static_cast<std::size_t>(NavWalker::Standing)];
    WalkerSearch& crouching = walkers[static_cast<std::size_t>(NavWalker::CanCrouch)];
    standing.filter.setIncludeFlags(kStandingFlag);
    crouching.filter.setIncludeFlags(kStandingFlag | kCrouchFlag);
    standing.filter.setExcludeFlags(0);
    crouching.filter.setExcludeFlags(0);
    standing.portalGraph.Build(*mesh, standing.filter);
    if (crouchPolygonCount > 0) crouching.portalGraph.Build(*mesh, crouching.filter);
}

std::optional<MeshPoint> NavMeshData::Nearest(Vec3 p, Vec3 halfExtents, NavWalker walker) const {
    // The callers refuse such points with their own words; the search itself must never see
    // one, since Detour's tile arithmetic overflows on it.
    if (!IsWithinReach(p)) return std::nullopt;
    // Search only the part of the box that overlaps the mesh: Detour walks every tile slot
    // the box covers, so a huge box around a far point would take forever.
    constexpr float kMargin = 1.0f;
    Vec3 lo{std::max(p.x - halfExtents.x, boundsMin.x - kMargin),
            std::max(p.y - halfExtents.y, boundsMin.y - kMargin),
            std::max(p.z - halfExtents.z, boundsMin.z - kMargin)};
    Vec3 hi{std::min(p.x + halfExtents.x, boundsMax.x + kMargin),
            std::min(p.y + halfExtents.y, boundsMax.y + kMargin),
            std::min(p.z + halfExtents.z, boundsMax.z + kMargin)};
    if (!(lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z)) return std::nullopt;
    NearestPolygon nearest(*query, p);
    DtPoint center((lo + hi) * 0.5f), extents((hi - lo) * 0.5f);
    if (dtStatusFailed(query->queryPolygons(center.data(), extents.data(), &For(walker).filter, &nearest)))
        return std::nullopt;
    return nearest.Best();
}

std::optional<MeshPoint> NavMeshData::Snap(Vec3 p, Vec3 halfExtents, NavWalker walker) const {
    if (auto near = Nearest(p, halfExtents, walker)) return near;
    // Far from every polygon: search the whole mesh. Rare, and the bounding volume trees keep
    // even this a single pass over the polygons.
    auto reach = [](float v, float lo, float hi) {
        return std::max(std::fabs(v - lo), std::fabs(v - hi)) + 1.0f;
    };
    Vec3 whole{reach(p.x, boundsMin.x, boundsMax.x), reach(p.y, boundsMin.y, boundsMax.y),
               reach(p.z, boundsMin.z, boundsMax.z)};
    return Nearest(p, whole, walker);
}

bool NavMeshData::Plan(const MeshPoint& start, Vec3 goal, Vec3 goalExtents, Route& route, NavWalker walker,
                       WalkSearch search) const {
    route.polys.clear();
    route.reachesGoal = false;
    route.cutShort = false;
    std::optional<MeshPoint> target = Snap(goal, goalExtents, walker);
    if (!target || start.poly == 0) return false;
    route.goalPoly = target->poly;

    const WalkerSearch& searches = For(walker);
    if (search == WalkSearch::Landmarks &&
        searches.portalGraph.FindWalk(start.poly, start.point, target->poly, target->point, route.polys)) {
        if (route.polys.size() > static_cast<std::size_t>(kMaxRoutePolys)) {
            route.polys.resize(kMaxRoutePolys);
            route.cutShort = true;
        }
        route.end = target->point;
        route.reachesGoal = !route.cutShort;
        return true;
    }

    route.polys.resize(kMaxRoutePolys);
    int count = 0;
    DtPoint from(start.point), to(target->point);
    dtStatus status = query->findPath(start.poly, target->poly, from.data(), to.data(), &searches.filter,
                                      route.polys.data(), &count, kMaxRoutePolys);
    if (dtStatusFailed(status) || count <= 0) {
        route.polys.clear();
        return false;
    }
    route.polys.resize(static_cast<std::size_t>(count));
    route.cutShort = dtStatusDetail(status, DT_OUT_OF_NODES) || dtStatusDetail(status, DT_BUFFER_TOO_SMALL);

    if (route.polys.back() == target->poly) {
        route.end = target->point;
        route.reachesGoal = true;
        return true;
    }
    // The goal lies where no walk leads (another island, or off the mesh on the wrong side of
    // a wall). The search's own guess is the polygon it entered nearest the goal; the nearest
    // point of any explored polygon is a better place to stop.
    float closest[3];
    DtPoint goalPoint(goal);
    route.end =
        dtStatusSucceed(query->closestPointOnPoly(route.polys.back(), goalPoint.data(), closest, nullptr))
            ? ToVec3(closest)
            : start.point;
    RouteToNearestExplored(goal, route);
    return true;
}

void NavMeshData::RouteToNearestExplored(Vec3 goal, Route& route) const {
    const dtNodePool* pool = query->getNodePool();
    DtPoint goalPoint(goal);
    const dtNode* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    Vec3 bestPoint;
    for (int i = 1; i <= pool->getNodeCount(); ++i) {
        const dtNode* node = pool->getNodeAtIdx(static_cast<unsigned>(i));
        if (!node || node->id == 0) continue;
        float closest[3];
        if (dtStatusFailed(query->closestPointOnPoly(node->id, goalPoint.data(), closest, nullptr))) continue;
        float distance = (ToVec3(closest) - goal).LengthSquared();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = node;
            bestPoint = ToVec3(closest);
        }
    }
    if (!best) return;
    // Walk the search tree back from that polygon to the start.
    route.polys.clear();
    for (const dtNode* node = best; node; node = pool->getNodeAtIdx(node->pidx)) {
        route.polys.push_back(node->id);
        if (route.polys.size() > static_cast<std::size_t>(pool->getMaxNodes())) break;  // a broken tree
    }
    std::reverse(route.polys.begin(), route.polys.end());
    if (route.polys.size() > static_cast<std::size_t>(kMaxRoutePolys)) {
        route.polys.resize(kMaxRoutePolys);
        route.cutShort = true;
    }
    route.end = bestPoint;
}

int NavMeshData::StraightPath(Vec3 start, const Route& route, int options) const {
    cornerScratch_.resize(3 * static_cast<std::size_t>(kMaxRoutePolys + 1));
    cornerPolys_.resize(static_cast<std::size_t>(kMaxRoutePolys + 1));
    int count = 0;
    DtPoint from(start), to(route.end);
    dtStatus status = query->findStraightPath(
        from.data(), to.data(), route.polys.data(), static_cast<int>(route.polys.size()),
        cornerScratch_.data(), nullptr, cornerPolys_.data(), &count, kMaxRoutePolys + 1, options);
    return dtStatusFailed(status) ? 0 : count;
}

void NavMeshData::Corners(Vec3 start, const Route& route, std::vector<Vec3>& corners) const {
    corners.clear();
    if (route.polys.empty()) return;
    const int count = StraightPath(start, route, 0);
    if (count <= 0) {
        corners = {start, route.end};
        return;
    }
    corners.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        corners.push_back(ToVec3(&cornerScratch_[3 * static_cast<std::size_t>(i)]));
}

void NavMeshData::Waypoints(Vec3 start, const Route& route, std::vector<NavWaypoint>& waypoints) const {
    waypoints.clear();
    if (route.polys.empty()) return;
    auto crouchOnly = [&](dtPolyRef poly) {
        unsigned short flags = 0;
        return dtStatusSucceed(mesh->getPolyFlags(poly, &flags)) && (flags & kCrouchFlag) != 0;
    };
    const int count = StraightPath(start, route, DT_STRAIGHTPATH_AREA_CROSSINGS);
    if (count <= 0) {
        waypoints = {{start, false}, {route.end, crouchOnly(route.polys.back())}};
        return;
    }
    waypoints.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Each corner names the polygon the walk enters there: the stretch to the next corner
        // lies on it, and the area crossings keep that stretch within one area.
        const bool crouched = i > 0 && crouchOnly(cornerPolys_[static_cast<std::size_t>(i - 1)]);
        waypoints.push_back({ToVec3(&cornerScratch_[3 * static_cast<std::size_t>(i)]), crouched});
    }
}

}  // namespace engine::nav_detail
