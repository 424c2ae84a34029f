/*
 * Bakes level triangles into a Detour mesh in stages. The calling thread copies the vertices,
 * derives the Recast settings and bounds, marks the walkable triangles and lays a grid of tiles
 * over the level. Worker threads then bake the tiles, and the calling thread joins them into one
 * NavMeshData. All stages read one BakeSource, which must be complete before the workers start
 * because they share it without locks. Any stage that fails ends the bake with a null result, so
 * no half-built mesh gets out.
 */
#include "engine/nav/NavMeshBaker.h"

#include "engine/core/Log.h"
#include "engine/nav/DetourVec.h"
#include "engine/nav/NavTileBaker.h"
#include "engine/nav/RecastLog.h"
#include "engine/nav/SharedWork.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <thread>
#include <vector>

namespace engine::nav_detail {
namespace {

// Column count above which the voxel grid would take hundreds of megabytes.
constexpr double kMaxGridCells = 16.0 * 1024 * 1024;
constexpr double kMaxGridSide = 32767;
constexpr int kMaxAutoThreads = 8;
// Polygon references have 22 bits for the tile and the polygon within it (the rest tell
// reused slots apart), so more tiles leave room for fewer polygons in each.
constexpr int kTileAndPolyBits = 22;
// 12 bits allow 4096 tiles and leave 10 bits, or 1024 polygons, for each.
constexpr int kMaxTileBits = 12;

// Turns metres into voxel counts. The bounds, grid size, tile size and border stay zero here;
// BakeNavMeshData fills them in.
rcConfig MakeConfig(const NavBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlopeDegrees;
    // The walkable area is everything a crouching agent fits under; the tiles mark where a
    // standing one does not.
    cfg.walkableHeight = static_cast<int>(std::ceil(BakedHeight(s) / s.cellHeight));
    // Climb rounds down while headroom and radius round up, so voxel rounding never lets an agent
    // climb higher or squeeze closer than asked. With the default settings the climb is 0.4 / 0.1
    // = 4 cells and the radius 0.4 / 0.2 = 2.
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError;
    // Recast wants an area in cells while the setting is a side length, hence the square: 8 cells
    // across becomes 64, and the merge size 20 becomes 400.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // The spacing goes from cells to metres, 6 * 0.2 = 1.2 by default. Zero turns the extra height
    // samples off.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
    return cfg;
}

// Triangles that would be walkable if they were wound the other way round: floors whose
// winding was flipped on export face down, and the bake treats them as ceilings.
int CountFacingDown(const std::vector<float>& verts, std::span<const int> indices, float maxSlopeDegrees) {
    // At a limit of 45 degrees this is about 0.707, so a triangle counts when the y of its unit
    // normal is below -0.707. Walls and steep ceilings are left out.
    float minUp = std::cos(maxSlopeDegrees * kDegToRad);
    auto at = [&](int i) { return ToVec3(&verts[3 * static_cast<std::size_t>(i)]); };
    int count = 0;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        Vec3 a = at(indices[t]), b = at(indices[t + 1]), c = at(indices[t + 2]);
        if (Cross(b - a, c - a).Normalized().y < -minUp) ++count;
    }
    return count;
}

// Works in doubles and must run before rcCalcGridSize, which casts the same quotients to int. The
// limit is on the grid of the whole level even when it is baked in tiles: 1000 x 1000 m at 0.2 m
// is about 5001 x 5001 cells, some 25 million against the 16.8 million allowed.
bool CheckGridSize(const rcConfig& cfg) {
    double columns = (static_cast<double>(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs + 1;
    double rows = (static_cast<double>(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs + 1;
    double layers = (static_cast<double>(cfg.bmax[1]) - cfg.bmin[1]) / cfg.ch;
    if (columns > kMaxGridSide || rows > kMaxGridSide || columns * rows > kMaxGridCells) {
        log::Error(
            "Navigation mesh not baked: the level spans {:.1f} x {:.1f} m, {:.0f} x {:.0f} cells of {} m; "
            "at most {:.0f} cells fit, raise cellSize",
            cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2], columns, rows, cfg.cs, kMaxGridCells);
        return false;
    }
    // Recast packs span heights into a few bits, so a taller level could not be stored whatever
    // its ground size.
    if (layers >= RC_SPAN_MAX_HEIGHT) {
        log::Error(
            "Navigation mesh not baked: the level is {:.1f} m tall, more than {} cells of cellHeight {} m",
            cfg.bmax[1] - cfg.bmin[1], RC_SPAN_MAX_HEIGHT, cfg.ch);
        return false;
    }
    return true;
}

// Tiles are numbered row by row, tile (x, z) being z * tilesX + x. SortIntoTiles and BakeTiles
// must agree on this. The default of 1 x 1 is the untiled bake.
struct TileGrid {
    int tilesX = 1, tilesZ = 1;

    int Count() const { return tilesX * tilesZ; }
};

// Each tile's triangles: those whose ground-plane bounds touch the tile or its border.
std::vector<std::vector<int>> SortIntoTiles(const BakeSource& source, const TileGrid& grid) {
    const rcConfig& cfg = source.config;
    const float tileWidth = static_cast<float>(source.tileCellsX) * cfg.cs;
    const float tileDepth = static_cast<float>(source.tileCellsZ) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    std::vector<std::vector<int>> tiles(static_cast<std::size_t>(grid.Count()));
    const int triangleCount = static_cast<int>(source.indices.size() / 3);
    for (int t = 0; t < triangleCount; ++t) {
        // Ground-plane bounds: element 0 is x and element 1 is z. Height plays no part, since a
        // tile spans the full height of the level.
        float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
        for (int k = 0; k < 3; ++k) {
            const float* v = &source.verts[3 * static_cast<std::size_t>(source.indices[3 * t + k])];
            lo[0] = std::min(lo[0], v[0]);
            hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]);
            hi[1] = std::max(hi[1], v[2]);
        }
        // The lowest tile whose border still reaches the triangle. With 24 m tiles, a 1 m border
        // and the origin at 0, a triangle from x 24.5 to 30 starts at floor(23.5 / 24) = 0 and
        // ends at floor(31 / 24) = 1, so tile 0 gets it too. The clamp catches triangles at the
        // level's rim, where taking off the border gives -1.
        auto first = [&](float v, float origin, float size, int count) {
            return std::clamp(static_cast<int>(std::floor((v - origin - border) / size)), 0, count - 1);
        };
        auto last = [&](float v, float origin, float size, int count) {
            return std::clamp(static_cast<int>(std::floor((v - origin + border) / size)), 0, count - 1);
        };
        int x0 = first(lo[0], cfg.bmin[0], tileWidth, grid.tilesX),
            x1 = last(hi[0], cfg.bmin[0], tileWidth, grid.tilesX);
        int z0 = first(lo[1], cfg.bmin[2], tileDepth, grid.tilesZ),
            z1 = last(hi[1], cfg.bmin[2], tileDepth, grid.tilesZ);
        // This goes by bounds alone, so a long diagonal triangle is also listed in tiles it never
        // crosses.
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x)
                tiles[static_cast<std::size_t>(z * grid.tilesX + x)].push_back(t);
        }
    }
    return tiles;
}

// Empty, with an error line, when a tile's bake threw (memory exhausted on a large level).
std::optional<std::vector<BakedTile>> BakeTiles(const BakeSource& source, const TileGrid& grid,
                                                const std::vector<std::vector<int>>& triangles) {
    // Sized up front so that each job writes only its own element: no lock is needed and nothing
    // moves while the workers run.
    std::vector<BakedTile> tiles(static_cast<std::size_t>(grid.Count()));
    int threads = source.settings.bakeThreads;
    if (threads == 0)
        threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxAutoThreads);
    // More threads than tiles would have nothing to do. The clamp above also covers
    // hardware_concurrency returning 0 when it cannot tell.
    threads = std::min(threads, grid.Count());
    std::optional<std::string> failure = RunShared(grid.Count(), threads, [&](int i) {
        tiles[static_cast<std::size_t>(i)] =
            BakeTile(source, i % grid.tilesX, i / grid.tilesX, triangles[static_cast<std::size_t>(i)]);
    });
    // Only a thrown error arrives here. A tile that reports failure through its own flag is left
    // for BakeNavMeshData to check.
    if (failure) {
        log::Error("Navigation mesh not baked: baking a tile failed: {}", *failure);
        return std::nullopt;
    }
    return tiles;
}

std::shared_ptr<NavMeshData> Assemble(const BakeSource& source, const TileGrid& grid,
                                      std::vector<BakedTile>& tiles) {
    // Splits the 22 bits between tile and polygon numbers: 150 tiles round up to 256, which takes
    // 8 bits and leaves 14, or 16384 polygons a tile. A single tile takes 0 bits and gets all 22.
    int tileBits = static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(grid.Count()))));
    dtNavMeshParams params{};
    rcVcopy(params.orig, source.config.bmin);
    params.tileWidth = static_cast<float>(source.tileCellsX) * source.config.cs;
    // Detour's tile height is the side along z, not up.
    params.tileHeight = static_cast<float>(source.tileCellsZ) * source.config.cs;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (kTileAndPolyBits - tileBits);

    auto data = std::make_shared<NavMeshData>();
    data->mesh.reset(dtAllocNavMesh());
    data->query.reset(dtAllocNavMeshQuery());
    if (!data->mesh || !data->query || dtStatusFailed(data->mesh->init(&params))) {
        log::Error("Navigation mesh not baked: could not set up a mesh of {} tiles", grid.Count());
        return nullptr;
    }
    for (BakedTile& tile : tiles) {
        // A tile over ground with nothing walkable has no data; its place in the mesh stays empty.
        if (!tile.data) continue;
        if (tile.polygons > params.maxPolys) {
            log::Error("Navigation mesh not baked: a tile has {} polygons, more than {} fit; lower tileSize",
                       tile.polygons, params.maxPolys);
            return nullptr;
        }
        // With DT_TILE_FREE_DATA the mesh owns the tile data, but only once it has taken it.
        if (dtStatusFailed(data->mesh->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            log::Error("Navigation mesh not baked: Detour rejected a mesh tile");
            return nullptr;
        }
        // Must follow the successful addTile: released sooner, a rejected tile would leak, and
        // never released, it would be freed twice.
        tile.data.release();
        data->polygonCount += tile.polygons;
        data->crouchPolygonCount += tile.crouchPolygons;
    }
    if (dtStatusFailed(data->query->init(data->mesh.get(), NavMeshData::kSearchNodes))) {
        log::Error("Navigation mesh not baked: could not set up its path search");
        return nullptr;
    }
    data->PrepareWalkers();
    data->boundsMin = ToVec3(source.config.bmin);
    data->boundsMax = ToVec3(source.config.bmax);
    return data;
}

}  // namespace

// Expects input that FindBakeInputProblem has passed, as NavMesh::Bake sees to: the indices are
// used here without range checks.
std::shared_ptr<NavMeshData> BakeNavMeshData(std::span<const Vec3> vertices, std::span<const int> indices,
                                             const NavBuildSettings& settings) {
    BakeSource source;
    source.settings = settings;
    source.indices = indices;
    source.verts.reserve(vertices.size() * 3);
    for (const Vec3& v : vertices)
        source.verts.insert(source.verts.end(), {v.x, v.y, v.z});
    const int vertexCount = static_cast<int>(vertices.size());
    const int triangleCount = static_cast<int>(indices.size() / 3);

    // A reference, so the bounds, border and tile size set below reach the tile bakes through
    // source.config.
    rcConfig& cfg = source.config;
    cfg = MakeConfig(settings);
    rcCalcBounds(source.verts.data(), vertexCount, cfg.bmin, cfg.bmax);
    if (!CheckGridSize(cfg)) return nullptr;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // rcMarkWalkableTriangles writes only the triangles it finds walkable, so the others must
    // start out as the null area.
    source.areas.assign(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    RecastLog ctx;
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, source.verts.data(), vertexCount, indices.data(),
                            triangleCount, source.areas.data());
    int walkable = static_cast<int>(std::count(source.areas.begin(), source.areas.end(), RC_WALKABLE_AREA));
    if (walkable == 0) {
        // Nothing is walkable; this count only decides whether the message blames the winding or
        // the slope.
        int facingDown = CountFacingDown(source.verts, indices, settings.agentMaxSlopeDegrees);
        if (facingDown > 0) {
            log::Error(
                "Navigation mesh not baked: no triangle faces up, and {} of {} face down; check the winding: "
                "a floor triangle must be counter-clockwise seen from above (cross(v1-v0, v2-v0) points up)",
                facingDown, triangleCount);
        } else {
            log::Error(
                "Navigation mesh not baked: none of the {} triangles is flatter than agentMaxSlopeDegrees {}",
                triangleCount, settings.agentMaxSlopeDegrees);
        }
        return nullptr;
    }

    TileGrid grid;
    if (settings.tileSize == 0) {
        // At least one cell, because a very thin level can round to 0 and SortIntoTiles divides by
        // the tile's size.
        source.tileCellsX = std::max(cfg.width, 1);
        source.tileCellsZ = std::max(cfg.height, 1);
        cfg.borderSize = 0;
    } else {
        int cells = std::max(static_cast<int>(settings.tileSize / cfg.cs), 1);
        source.tileCellsX = source.tileCellsZ = cells;
        cfg.tileSize = cells;
        // Tiles are baked with a margin of their neighbours' ground, so that walls just past the
        // edge still push the walkable area back and the tiles meet cleanly. A radius of 2 cells
        // gives a border of 5, or 1 m at the default cell size.
        cfg.borderSize = cfg.walkableRadius + 3;
        // Rounds up so that the far edge is covered: 500 cells in tiles of 120 give (500 + 119) /
        // 120 = 5 tiles, the last only partly filled.
        grid.tilesX = (cfg.width + cells - 1) / cells;
        grid.tilesZ = (cfg.height + cells - 1) / cells;
    }
    // Tested before the costly bake, not in Assemble after it. The count is rounded up to a power
    // of two first, so 4096 tiles pass and 4097 count as 8192 and are refused.
    if (dtIlog2(dtNextPow2(static_cast<unsigned>(grid.Count()))) > static_cast<unsigned>(kMaxTileBits)) {
        log::Error("Navigation mesh not baked: {} x {} tiles of {} m, more than {} fit; raise tileSize",
                   grid.tilesX, grid.tilesZ, settings.tileSize, 1 << kMaxTileBits);
        return nullptr;
    }

    // Sorting reads the tile cells and the border, so both must be set by now.
    std::optional<std::vector<BakedTile>> baked = BakeTiles(source, grid, SortIntoTiles(source, grid));
    if (!baked) return nullptr;
    std::vector<BakedTile>& tiles = *baked;
    // One failed tile discards the whole bake instead of leaving a hole in the mesh. A tile that
    // is merely empty is no failure, and only when every tile is empty does the next check give
    // up.
    if (std::any_of(tiles.begin(), tiles.end(), [](const BakedTile& t) { return t.failed; })) return nullptr;
    if (std::none_of(tiles.begin(), tiles.end(), [](const BakedTile& t) { return t.data != nullptr; })) {
        log::Error(
            "Navigation mesh not baked: {} triangles face up but no walkable area is left once kept "
            "agentRadius {} m from walls, agentHeight {} m below ceilings and regionMinSize {} cells wide",
            walkable, settings.agentRadius, settings.agentHeight, settings.regionMinSize);
        return nullptr;
    }
    return Assemble(source, grid, tiles);
}

}  // namespace engine::nav_detail
