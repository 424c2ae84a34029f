/*
 * Turns the level triangles around one tile into a packed Detour tile. The work runs through
 * Recast in a fixed order: voxels, filtered spans, regions, outlines, polygons, surface heights,
 * and each stage reads what the one before produced. Where the bake is for a crouching agent, the
 * spans too low for standing get their own area before regions are built, and that area ends up as
 * polygon flags. Tiles share nothing but the read-only BakeSource, so each call keeps its own
 * config copy and log context.
 */
#include "engine/nav/NavTileBaker.h"

#include "engine/core/Log.h"
#include "engine/nav/DetourOwners.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/RecastLog.h"

#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::nav_detail {
namespace {

// The free function is part of the pointer's type, so each early return in BakeTile releases
// whatever Recast objects exist by then.
template <class T, void (*Free)(T*)>
using RecastPtr = std::unique_ptr<T, FreeWith<T, Free>>;
using HeightfieldPtr = RecastPtr<rcHeightfield, rcFreeHeightField>;
using CompactPtr = RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield>;
using ContoursPtr = RecastPtr<rcContourSet, rcFreeContourSet>;
using PolyMeshPtr = RecastPtr<rcPolyMesh, rcFreePolyMesh>;
using DetailPtr = RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail>;

// Spans a crouching agent fits over but a standing one does not become the crouch area, and
// so do the spans within the agent's radius of them: a standing body centred there would reach
// in under the low ceiling. The rest of the walkable area is where an agent may stand.
void MarkCrouchArea(rcCompactHeightfield& chf, int standingHeight, int radius) {
    const int width = chf.width;
    std::vector<int> marked;
    for (int z = 0; z < chf.height; ++z) {
        for (int x = 0; x < width; ++x) {
            const rcCompactCell& cell = chf.cells[x + z * width];
            for (int i = static_cast<int>(cell.index), end = static_cast<int>(cell.index + cell.count);
                 i < end; ++i) {
                // Spans that filtering or erosion already ruled out stay unwalkable, however low
                // their ceiling is.
                if (chf.areas[i] != RC_NULL_AREA && chf.spans[i].h < standingHeight) marked.push_back(i);
            }
        }
    }
    for (int i : marked)
        chf.areas[i] = kCrouchArea;
    // Grow the area one cell a round, across the connections between neighbouring spans.
    std::vector<int> grown;
    // Growth crosses sides only, so a diagonal neighbour takes two rounds. With radius 2, a low
    // span at x = 5 claims x = 3 to 7 along its row. An empty list means the last round changed
    // nothing, so later rounds could not either.
    for (int round = 0; round < radius && !marked.empty(); ++round) {
        grown.clear();
        for (int z = 0; z < chf.height; ++z) {
            for (int x = 0; x < width; ++x) {
                const rcCompactCell& cell = chf.cells[x + z * width];
                for (int i = static_cast<int>(cell.index), end = static_cast<int>(cell.index + cell.count);
                     i < end; ++i) {
                    if (chf.areas[i] != RC_WALKABLE_AREA) continue;
                    const rcCompactSpan& span = chf.spans[i];
                    for (int dir = 0; dir < 4; ++dir) {
                        if (rcGetCon(span, dir) == RC_NOT_CONNECTED) continue;
                        const int nx = x + rcGetDirOffsetX(dir), nz = z + rcGetDirOffsetY(dir);
                        // A connection holds the neighbour's position within its own column, so it
                        // is added to that column's first index. Connected neighbours lie inside
                        // the grid, hence no range check.
                        const int n =
                            static_cast<int>(chf.cells[nx + nz * width].index) + rcGetCon(span, dir);
                        if (chf.areas[n] == kCrouchArea) {
                            grown.push_back(i);
                            break;
                        }
                    }
                }
            }
        }
        // Applied only after the whole scan; otherwise a span marked early would pass the area on
        // within the same round and the growth would run past the radius.
        for (int i : grown)
            chf.areas[i] = kCrouchArea;
        marked.swap(grown);
    }
}

// Watershed floods outward from the distance field, which must therefore be built first; monotone
// partitioning needs none. A partition value outside the enum counts as a failure.
bool BuildRegions(rcContext& ctx, rcCompactHeightfield& chf, const rcConfig& cfg, NavPartition partition) {
    switch (partition) {
        case NavPartition::Watershed:
            return rcBuildDistanceField(&ctx, chf) &&
                   rcBuildRegions(&ctx, chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
        case NavPartition::Monotone:
            return rcBuildRegionsMonotone(&ctx, chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
    }
    return false;
}

struct TileLog {
    int x, z;
    bool single;

    // Logs the reason and hands back a tile without data, so a failing stage can return it
    // directly.
    BakedTile Fail(const char* what) const {
        if (single) {
            log::Error("Navigation mesh not baked: {}", what);
        } else {
            log::Error("Navigation mesh not baked: tile ({}, {}): {}", x, z, what);
        }
        BakedTile failed;
        failed.failed = true;
        return failed;
    }
};

}  // namespace

// With agentHeight 1.8, a crouch height of 1.0 gives 1.0, while 0 (no crouching) or 2.5 gives 1.8.
float BakedHeight(const NavBuildSettings& settings) {
    return settings.agentCrouchHeight > 0 ? std::min(settings.agentCrouchHeight, settings.agentHeight)
                                          : settings.agentHeight;
}

BakedTile BakeTile(const BakeSource& source, int tileX, int tileZ, std::span<const int> triangles) {
    RecastLog ctx;
    const NavBuildSettings& s = source.settings;
    rcConfig cfg = source.config;
    // No border is taken to mean that the level is a single tile, so messages leave out the
    // coordinates.
    TileLog tileLog{tileX, tileZ, cfg.borderSize == 0};

    // The tile's own square plus a border, so that walls just outside it still erode and block
    // its walkable area exactly as they would in one big bake.
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // With 64 cells a tile, a border of 4 and cs 0.25, the grid is 72 cells wide; tile 2 then
    // spans 31 to 49 from the level's minimum, around its own 32 to 48. The vertical bounds stay
    // the level's.
    cfg.width = source.tileCellsX + 2 * cfg.borderSize;
    cfg.height = source.tileCellsZ + 2 * cfg.borderSize;
    cfg.bmin[0] = source.config.bmin[0] + static_cast<float>(tileX * source.tileCellsX) * cfg.cs - border;
    cfg.bmin[2] = source.config.bmin[2] + static_cast<float>(tileZ * source.tileCellsZ) * cfg.cs - border;
    cfg.bmax[0] = cfg.bmin[0] + static_cast<float>(cfg.width) * cfg.cs;
    cfg.bmax[2] = cfg.bmin[2] + static_cast<float>(cfg.height) * cfg.cs;

    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(triangles.size() * 3);
    areas.reserve(triangles.size());
    bool anyWalkable = false;
    // Only indices and areas are gathered per tile; the indices still point into the shared vertex
    // array.
    for (int t : triangles) {
        std::size_t at = 3 * static_cast<std::size_t>(t);
        tris.insert(tris.end(), {source.indices[at], source.indices[at + 1], source.indices[at + 2]});
        areas.push_back(source.areas[static_cast<std::size_t>(t)]);
        anyWalkable |= areas.back() != RC_NULL_AREA;
    }
    if (!anyWalkable) return {};

    // Voxelise: every triangle blocks, the gentle upward-facing ones can also be walked on.
    HeightfieldPtr solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return tileLog.Fail("out of memory for the voxel grid");
    }
    const int vertexCount = static_cast<int>(source.verts.size() / 3);
    if (!rcRasterizeTriangles(&ctx, source.verts.data(), vertexCount, tris.data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, cfg.walkableClimb)) {
        return tileLog.Fail("voxelising the triangles failed");
    }
    // Drop what an agent cannot stand on: ledges, spans under low ceilings; keep kerbs it can
    // step over.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    // Must follow the kerb filter, which would otherwise make spans walkable again that this one
    // had ruled out as ledges.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactPtr chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        return tileLog.Fail("building the walkable voxel layer failed");
    }
    // The compact layer holds its own copy of the spans, so the voxel grid's memory can go before
    // the later stages allocate theirs.
    solid.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        return tileLog.Fail("keeping agentRadius clear of the walls failed");
    }
    // Rounded up so that a standing agent never gets too little headroom: 1.8 at ch 0.25 is 7.2,
    // so 8 cells. If the bake height is 4 cells, spans with 4 to 7 cells free become crouch area.
    // Marking has to come before the regions, which do not mix areas; that is why each polygon is
    // wholly crouch or wholly standing.
    const int standingHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    if (standingHeight > cfg.walkableHeight) MarkCrouchArea(*chf, standingHeight, cfg.walkableRadius);
    if (!BuildRegions(ctx, *chf, cfg, s.partition)) {
        return tileLog.Fail("splitting the walkable area into regions failed");
    }
    ContoursPtr contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return tileLog.Fail("tracing the region outlines failed");
    }
    // Regions below the minimum size may have been dropped, so a tile can end up empty here even
    // though it had walkable triangles.
    if (contours->nconts == 0) return {};
    PolyMeshPtr pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) {
        return tileLog.Fail("turning the outlines into polygons failed");
    }
    if (pmesh->npolys == 0) return {};
    // Polygons store 16-bit vertex indices and 0xffff marks an unused corner, so 65534 vertices
    // pass and 65535 do not.
    if (pmesh->nverts >= 0xffff) {
        return tileLog.Fail(
            "more polygon vertices than a tile holds (65534); lower tileSize or raise cellSize");
    }
    DetailPtr dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        return tileLog.Fail("sampling the surface heights failed");
    }

    int crouchPolygons = 0;
    // Path queries filter on flags, and a polygon left with none would be shut to every walker.
    for (int i = 0; i < pmesh->npolys; ++i) {
        const bool crouch = pmesh->areas[i] == kCrouchArea;
        pmesh->flags[i] = crouch ? kCrouchFlag : kStandingFlag;
        crouchPolygons += crouch ? 1 : 0;
    }
    // Zeroed, so the fields not set below, such as the off-mesh links, count as absent.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = tileX;
    // Detour's second tile axis is the world's z.
    params.tileY = tileZ;
    params.tileLayer = 0;
    // The poly mesh's bounds are the tile's own square: Recast took the border off again.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    BakedTile tile;
    if (!dtCreateNavMeshData(&params, &data, &tile.size)) {
        return tileLog.Fail("Detour could not pack the polygons into a tile");
    }
    // Detour copied the polygons into this one block, so the Recast meshes may be freed on return;
    // the tile now owns the block.
    tile.data.reset(data);
    tile.polygons = pmesh->npolys;
    tile.crouchPolygons = crouchPolygons;
    return tile;
}

}  // namespace engine::nav_detail
