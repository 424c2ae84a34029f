#pragma once
// Triangles ready for upload: interleaved-friendly arrays of positions, normals and texture
// coordinates with 32-bit indices, split into sub-meshes (one material each), and the box
// that bounds them for culling.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::render {

struct Bounds {
    glm::vec3 min{0};
    glm::vec3 max{0};

    glm::vec3 Centre() const { return (min + max) * 0.5f; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
};

struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;

    Bounds ComputeBounds() const;
};

}  // namespace engine::render
