#pragma once
// Bakes one square tile of a level into Detour tile data. Internal to the navigation module;
// tiles of one level share a BakeSource and may be baked on different threads at once.

#include "engine/nav/NavBuildSettings.h"

#include <DetourAlloc.h>
#include <Recast.h>

#include <memory>
#include <span>
#include <vector>

namespace engine::nav_detail {

struct DetourFree {
    void operator()(unsigned char* data) const { dtFree(data); }
};
using TileData = std::unique_ptr<unsigned char, DetourFree>;

// Read-only during the bake.
struct BakeSource {
    std::vector<float> verts;            // x, y, z per vertex
    std::span<const int> indices;        // three per triangle
    std::vector<unsigned char> areas;    // per triangle: walkable or not
    rcConfig config{};                   // cell counts of the agent, the level's bounds
    int tileCellsX = 0, tileCellsZ = 0;  // tile size in cells, border excluded
    NavBuildSettings settings;
};

// The height the walkable area is baked for: the crouching agent's, when it has one lower than
// standing.
float BakedHeight(const NavBuildSettings& settings);

struct BakedTile {
    TileData data;
    int size = 0;
    int polygons = 0;
    int crouchPolygons = 0;
    bool failed = false;  // an error line was logged
};

// `triangles` lists the triangles that touch the tile or its border. A tile with nothing
// walkable on it comes back empty, not failed.
BakedTile BakeTile(const BakeSource& source, int tileX, int tileZ, std::span<const int> triangles);

}  // namespace engine::nav_detail
