/*
 * Checks a bake's mesh first and its settings last, and stops at the first problem, so a caller
 * gets one sentence and never a list. The order carries meaning: later checks index, divide and
 * convert with values that earlier ones have already bounded. Nothing is changed or repaired on
 * the way.
 */
#include "engine/nav/BakeInputCheck.h"

#include "engine/nav/DetourVec.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>

namespace engine::nav_detail {
namespace {

struct Range {
    const char* name;
    float value;
    float min;  // inclusive unless minExclusive
    float max;
    bool minExclusive;
};

std::optional<std::string> FindSettingsProblem(const NavBuildSettings& s) {
    // Upper limits keep the voxel counts that Recast derives from these within its integers.
    const Range ranges[] = {
        {"cellSize", s.cellSize, 0.001f, 100.0f, false},
        {"cellHeight", s.cellHeight, 0.001f, 100.0f, false},
        {"agentHeight", s.agentHeight, 0.0f, 1000.0f, true},
        {"agentCrouchHeight", s.agentCrouchHeight, 0.0f, 1000.0f, false},
        {"agentRadius", s.agentRadius, 0.0f, 1000.0f, false},
        {"agentMaxClimb", s.agentMaxClimb, 0.0f, 1000.0f, false},
        {"agentMaxSlopeDegrees", s.agentMaxSlopeDegrees, 0.0f, 90.0f, false},
        {"regionMinSize", s.regionMinSize, 0.0f, 1000.0f, false},
        {"regionMergeSize", s.regionMergeSize, 0.0f, 1000.0f, false},
        {"edgeMaxLength", s.edgeMaxLength, 0.0f, 10000.0f, false},
        {"edgeMaxError", s.edgeMaxError, 0.0f, 100.0f, true},
        {"detailSampleDistance", s.detailSampleDistance, 0.0f, 1000.0f, false},
        {"detailSampleMaxError", s.detailSampleMaxError, 0.0f, 1000.0f, false},
    };
    for (const Range& r : ranges) {
        // Written as a negated comparison so that NaN, which fails every comparison, counts as too
        // low. With minExclusive the bound itself is refused: agentHeight 0 fails, while
        // agentRadius 0 passes.
        bool tooLow = r.minExclusive ? !(r.value > r.min) : !(r.value >= r.min);
        if (!std::isfinite(r.value) || tooLow || r.value > r.max) {
            return fmt::format("setting {} is {}, it must lie {} {} and {}", r.name, r.value,
                               r.minExclusive ? "above" : "between", r.min, r.max);
        }
    }
    // NaN needs the explicit finite test, since both size comparisons would be false for it and
    // let it through. The limits scale with the cell: cellSize 0.25 allows tiles from 2 to 1000.
    if (!std::isfinite(s.tileSize) ||
        (s.tileSize != 0 && (s.tileSize < 8 * s.cellSize || s.tileSize > 4000 * s.cellSize))) {
        return fmt::format(
            "setting tileSize is {}, it must be 0 (one tile) or between 8 and 4000 cells of cellSize {}",
            s.tileSize, s.cellSize);
    }
    if (s.bakeThreads < 0 || s.bakeThreads > 64) {
        return fmt::format("setting bakeThreads is {}, it must lie between 0 (one per core) and 64",
                           s.bakeThreads);
    }
    // The range table has already kept cellHeight at 0.001 or more and agentHeight at 1000 or
    // less, so this neither divides by zero nor overflows the int. Partial cells round up: height
    // 1.8 with cells of 0.5 is 3.6, counted as 4.
    int walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    if (walkableHeight < 3 || walkableHeight > 255) {
        return fmt::format("agentHeight {} is {} cells of cellHeight {}; it must span 3 to 255 cells",
                           s.agentHeight, walkableHeight, s.cellHeight);
    }
    int crouchHeight = static_cast<int>(std::ceil(s.agentCrouchHeight / s.cellHeight));
    // Only a crouch height strictly between 0 and agentHeight is held to the minimum; 0 and values
    // from agentHeight upwards skip it. With cells of 0.5, a crouch height of 1.0 spans 2 cells
    // and is refused.
    if (s.agentCrouchHeight > 0 && s.agentCrouchHeight < s.agentHeight && crouchHeight < 3) {
        return fmt::format(
            "agentCrouchHeight {} is {} cells of cellHeight {}; it must be 0 or span 3 cells or more",
            s.agentCrouchHeight, crouchHeight, s.cellHeight);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FindBakeInputProblem(std::span<const Vec3> vertices, std::span<const int> indices,
                                                const NavBuildSettings& settings) {
    if (vertices.empty()) return "the mesh has no vertices";
    if (indices.empty()) return "the mesh has no triangles";
    if (indices.size() % 3 != 0) {
        return fmt::format("the index count {} is not a multiple of 3", indices.size());
    }
    // Dividing by 3 leaves room for three coordinates per vertex to be counted in an int.
    if (vertices.size() > INT_MAX / 3 || indices.size() > INT_MAX) {
        return fmt::format("the mesh is too large ({} vertices, {} indices)", vertices.size(),
                           indices.size());
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (!IsFinite(vertices[i])) {
            const Vec3& v = vertices[i];
            return fmt::format("vertex {} is not a finite point ({}, {}, {})", i, v.x, v.y, v.z);
        }
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // The sign is tested before the cast, which would turn a negative index into a huge
        // unsigned one. In the message, i / 3 names the triangle: entry 7 belongs to triangle 2.
        if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= vertices.size()) {
            return fmt::format("index {} (triangle {}) is {}, outside the {} vertices", i, i / 3, indices[i],
                               vertices.size());
        }
    }
    return FindSettingsProblem(settings);
}

}  // namespace engine::nav_detail
