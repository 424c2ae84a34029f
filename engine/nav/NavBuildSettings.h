#pragma once
// How a navigation mesh is baked from level triangles. Sizes are metres, angles degrees.

namespace engine {

// How the walkable area is cut into regions before it becomes polygons. Watershed gives the
// fewest and best shaped polygons; monotone is faster but makes long thin ones.
enum class NavPartition { Watershed, Monotone };

struct NavBuildSettings {
    float cellSize = 0.2f;    // horizontal voxel size: smaller follows walls closer, bakes slower
    float cellHeight = 0.1f;  // vertical voxel size
    float agentHeight = 2.0f;
    // The height of the agent crouching. Where the headroom is under agentHeight but not under
    // this, the mesh goes on as the crouch area, walked only by walkers who can crouch (see
    // NavWalker); 0 leaves such places off the mesh.
    float agentCrouchHeight = 1.0f;
    float agentRadius = 0.4f;  // the walkable area keeps this far from walls
    float agentMaxClimb = 0.4f;
    float agentMaxSlopeDegrees = 45.0f;

    float regionMinSize = 8.0f;         // islands smaller than this many cells across are dropped
    float regionMergeSize = 20.0f;      // regions smaller than this many cells across merge with neighbours
    float edgeMaxLength = 12.0f;        // longest polygon edge along a wall, metres (0: unlimited)
    float edgeMaxError = 1.3f;          // how far a simplified wall may stray from the voxels, in cells
    float detailSampleDistance = 6.0f;  // height detail sample spacing, in cells (below 0.9: none)
    float detailSampleMaxError = 1.0f;  // how far the height detail may stray, in cell heights
    NavPartition partition = NavPartition::Watershed;

    // The level is baked in square tiles of this side, metres, on several threads at once;
    // 0 bakes it as a single tile on the calling thread. Smaller tiles spread the work better
    // but cut polygons at their borders.
    float tileSize = 24.0f;
    int bakeThreads = 0;  // 0: one per processor core, at most 8
};

}  // namespace engine
