#include "engine/render/MeshClosure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

namespace engine::render {
namespace {

// One id per distinct place: seams split vertices for their normals and texture coordinates,
// not the surface. Places are compared on a grid a hundred-thousandth of the mesh's size, as
// two ways of working out a rim's points differ in the last bits.
std::vector<std::uint32_t> WeldedIds(const MeshData& mesh) {
    const Bounds bounds = mesh.ComputeBounds();
    const Vec3 size = bounds.max - bounds.min;
    const float cell = std::max({size.x, size.y, size.z, 1e-6f}) * 1e-5f;
    std::map<std::array<std::int64_t, 3>, std::uint32_t> ids;
    std::vector<std::uint32_t> welded(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vec3 p = (mesh.positions[i] - bounds.min) / cell;
        const std::array<std::int64_t, 3> key{std::llround(p.x), std::llround(p.y), std::llround(p.z)};
        welded[i] = ids.try_emplace(key, static_cast<std::uint32_t>(ids.size())).first->second;
    }
    return welded;
}

}  // namespace

bool IsClosedSurface(const MeshData& mesh) {
    if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) return false;
    const std::vector<std::uint32_t> welded = WeldedIds(mesh);
    std::unordered_map<std::uint64_t, int> directedEdges;
    auto edge = [](std::uint32_t from, std::uint32_t to) { return std::uint64_t{from} << 32 | to; };
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        std::array<std::uint32_t, 3> corner{};
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t index = mesh.indices[t + k];
            if (index >= welded.size()) return false;
            corner[k] = welded[index];
        }
        // A triangle collapsed to a line (a cone's tip) covers nothing and bounds nothing.
        if (corner[0] == corner[1] || corner[1] == corner[2] || corner[2] == corner[0]) continue;
        for (std::size_t k = 0; k < 3; ++k) {
            if (++directedEdges[edge(corner[k], corner[(k + 1) % 3])] > 1) return false;
        }
    }
    for (const auto& [key, count] : directedEdges) {
        const auto from = static_cast<std::uint32_t>(key >> 32), to = static_cast<std::uint32_t>(key);
        if (!directedEdges.contains(edge(to, from))) return false;
    }
    return true;
}

}  // namespace engine::render
