/*
 * Wraps the baked navigation data of one level and answers path and nearest-point queries on it. A
 * bake checks the input, hands it to the baker and keeps the shared result. Both FindPath
 * overloads run PlanRoute, which snaps the start and leaves its route in the data's scratch route,
 * and then unfold that route into corners or waypoints. NavCrowd plans into the same scratch
 * route, so a route must be used up before anything else plans over this data. A mesh that was
 * moved from holds no data, and the public queries test for that first.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Log.h"
#include "engine/nav/BakeInputCheck.h"
#include "engine/nav/DetourVec.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/nav/NavMeshData.h"

#include <DetourNode.h>

namespace engine {
namespace {

// How far off the mesh a path end may lie and still count as standing on it.
constexpr Vec3 kPathEndExtents{2, 4, 2};

}  // namespace

std::optional<NavMesh> NavMesh::Bake(std::span<const Vec3> vertices, std::span<const int> indices,
                                     const NavBuildSettings& settings) {
    if (auto problem = nav_detail::FindBakeInputProblem(vertices, indices, settings)) {
        log::Error("Navigation mesh not baked: {}", *problem);
        return std::nullopt;
    }
    auto data = nav_detail::BakeNavMeshData(vertices, indices, settings);
    if (!data) return std::nullopt;
    return NavMesh(std::move(data));
}

NavMesh::NavMesh(std::shared_ptr<nav_detail::NavMeshData> data) : data_(std::move(data)) {}
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;
NavMesh::~NavMesh() = default;

// Writes `start` only on success. The returned pointer aims at the shared scratch route, so it
// holds good only until the next plan over this data, by this mesh or by a crowd.
const nav_detail::Route* NavMesh::PlanRoute(Vec3 from, Vec3 to, NavWalker walker, Vec3& start) const {
    if (!data_) {
        log::Error("FindPath on a navigation mesh that was moved away");
        return nullptr;
    }
    if (!nav_detail::IsWithinReach(from) || !nav_detail::IsWithinReach(to)) {
        log::Error("FindPath from {} to {}: {}", nav_detail::Describe(from), nav_detail::Describe(to),
                   nav_detail::kOutOfReach);
        return nullptr;
    }
    std::optional<nav_detail::MeshPoint> snapped = data_->Snap(from, kPathEndExtents, walker);
    nav_detail::Route& route = data_->scratchRoute;
    if (!snapped || !data_->Plan(*snapped, to, kPathEndExtents, route, walker)) {
        log::Error("FindPath from {} to {}: the path search failed", nav_detail::Describe(from),
                   nav_detail::Describe(to));
        return nullptr;
    }
    start = snapped->point;
    return &route;
}

bool NavMesh::FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& straightPath, NavWalker walker) const {
    // Cleared before planning, so a caller reusing its vector never finds the last path in it
    // after a failure.
    straightPath.clear();
    Vec3 start;
    const nav_detail::Route* route = PlanRoute(from, to, walker, start);
    if (!route) return false;
    data_->Corners(start, *route, straightPath);
    return true;
}

bool NavMesh::FindPath(Vec3 from, Vec3 to, std::vector<NavWaypoint>& walk, NavWalker walker) const {
    walk.clear();
    Vec3 start;
    const nav_detail::Route* route = PlanRoute(from, to, walker, start);
    if (!route) return false;
    data_->Waypoints(start, *route, walk);
    return true;
}

std::optional<Vec3> NavMesh::ClosestPoint(Vec3 p, Vec3 searchExtents, NavWalker walker) const {
    if (!data_) return std::nullopt;
    // An extent of 0 passes, but a negative one would turn the search box inside out.
    if (!nav_detail::IsWithinReach(p) || !nav_detail::IsWithinReach(searchExtents) || searchExtents.x < 0 ||
        searchExtents.y < 0 || searchExtents.z < 0) {
        log::Error("ClosestPoint to {} within {}: not a finite point or extent within 1e7 m",
                   nav_detail::Describe(p), nav_detail::Describe(searchExtents));
        return std::nullopt;
    }
    auto nearest = data_->Nearest(p, searchExtents, walker);
    // Finding nothing in the box is an ordinary answer, so it is not logged.
    if (!nearest) return std::nullopt;
    return nearest->point;
}

int NavMesh::PolygonCount() const {
    return data_ ? data_->polygonCount : 0;
}

int NavMesh::CrouchPolygonCount() const {
    return data_ ? data_->crouchPolygonCount : 0;
}

std::size_t NavMesh::ByteSize() const {
    if (!data_) return 0;
    std::size_t bytes = sizeof(nav_detail::NavMeshData);
    const dtNavMesh& mesh = *data_->mesh;
    // Assemble rounds the tile slots up to a power of two and skips tiles without data, so some
    // slots may have no header: 5 tiles get 8 slots.
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) bytes += static_cast<std::size_t>(tile->dataSize);
    }
    bytes += static_cast<std::size_t>(data_->query->getNodePool()->getMemUsed());
    for (const nav_detail::WalkerSearch& walker : data_->walkers)
        bytes += walker.portalGraph.ByteSize();
    return bytes;
}

}  // namespace engine
