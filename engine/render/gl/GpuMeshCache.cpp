/*
 * Copies library meshes into GL buffers on demand and points a draw at its instance matrices. Bind
 * calls Upload, which reuses the buffers while the entry's generation matches and otherwise frees
 * and rebuilds them. Fixed attributes are recorded in the vertex array once, while the matrix
 * attributes are pointed anew on each Bind. A current GL context is needed throughout, the
 * destructor included.
 */
#include "engine/render/gl/GpuMeshCache.h"

#include "engine/core/Matrix.h"

namespace engine::render {
namespace {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

}  // namespace

GpuMeshCache::~GpuMeshCache() {
    for (GpuMesh& m : gpu_)
        Free(m);
}

void GpuMeshCache::Free(GpuMesh& m) {
    // Slots that were never uploaded have no vertex array; the reset at the end returns a freed
    // slot to that state, so freeing twice is harmless.
    if (!m.vertexArray) return;
    glDeleteVertexArrays(1, &m.vertexArray);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
    m = {};
}

// An id the library gave to other triangles since the upload is uploaded again.
const GpuMeshCache::GpuMesh& GpuMeshCache::Upload(std::uint32_t id) {
    // Ids index the vector directly. Growing it moves the elements, so the reference is taken
    // afterwards and the returned one lasts only until a later growth.
    if (gpu_.size() <= id) gpu_.resize(id + 1);
    GpuMesh& m = gpu_[id];
    const MeshLibrary::Entry& entry = meshes_.Get(id);
    if (m.vertexArray && m.generation == entry.generation) return m;
    Free(m);
    m.generation = entry.generation;
    const MeshData& data = entry.data;
    std::vector<Vertex> vertices(data.positions.size());
    // Normals and uvs are read at every position's index, so both arrays must be at least as long
    // as the positions.
    for (std::size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {data.positions[i], data.normals[i], data.uvs[i]};
    glGenVertexArrays(1, &m.vertexArray);
    glBindVertexArray(m.vertexArray);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glGenBuffers(1, &m.indices);
    // The vertex array records this binding, so it must be bound here; draws then find their
    // indices through it alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(3 + column);
        // Divisor 1 advances the matrix columns once per instance instead of once per vertex.
        glVertexAttribDivisor(3 + column, 1);
    }
    return m;
}

void GpuMeshCache::Bind(std::uint32_t mesh, GLuint instanceBuffer, std::uint32_t firstInstance) {
    const GpuMesh& m = Upload(mesh);
    glBindVertexArray(m.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // GLES 3.0 has no base instance: the matrices' attributes start at the batch's first one.
    const std::size_t base = firstInstance * sizeof(Mat4);
    for (GLuint column = 0; column < 4; ++column) {
        // Each pointer captures the buffer bound to GL_ARRAY_BUFFER at this call. With 64-byte
        // matrices and firstInstance 5, column 2 starts at 320 + 32 = 352.
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                              reinterpret_cast<void*>(base + column * sizeof(Vec4)));
    }
}

}  // namespace engine::render
