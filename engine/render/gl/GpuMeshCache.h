#pragma once
// Vertex and index buffers of the meshes in the mesh library, uploaded on first draw. Each
// mesh has one vertex array whose attributes 3..6 read model matrices from the shared
// instance buffer.

#include "engine/render/gl/GlApi.h"

#include <vector>

#include "engine/render/MeshLibrary.h"

namespace engine::render {

class GpuMeshCache {
  public:
    struct GpuMesh {
        GLuint vertexArray = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        std::uint32_t generation = 0;  // of the library entry the buffers hold
    };

    explicit GpuMeshCache(const MeshLibrary& meshes) : meshes_(meshes) {}
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;
    ~GpuMeshCache();

    // Binds the mesh's vertex array with its instance matrices starting at `firstInstance`.
    void Bind(std::uint32_t mesh, GLuint instanceBuffer, std::uint32_t firstInstance);

  private:
    const GpuMesh& Upload(std::uint32_t mesh);
    static void Free(GpuMesh& mesh);

    const MeshLibrary& meshes_;
    std::vector<GpuMesh> gpu_;
};

}  // namespace engine::render
