#pragma once
// Triangles ready for upload: interleaved-friendly arrays of positions, normals and texture
// coordinates with 32-bit indices, split into sub-meshes (one material each), and the box
// that bounds them for culling.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine::render {

struct Bounds {
    Vec3 min;
    Vec3 max;

    Vec3 Centre() const { return (min + max) * 0.5f; }
    Vec3 Extents() const { return (max - min) * 0.5f; }
};

struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;

    Bounds ComputeBounds() const;
};

}  // namespace engine::render
