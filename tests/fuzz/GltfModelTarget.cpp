// A model file loaded the way the mesh library loads one (.glb when it starts as one, .gltf
// otherwise), beside a buffer file, a pipe and a folder that its buffers may name. What loads
// must be sound triangles within the model's budget.
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "engine/render/MeshLibrary.h"
#include "tests/support/TempDir.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// The one triangle of the corpus' seeds: three positions and three unsigned short indices.
const fs::path& ModelFolder() {
    static const test_support::TempDir folder("fuzz-gltf");
    static const bool filled = [] {
        const float positions[9] = {1, 0, 0, 2, 0, 0, 1, 1, 0};
        const std::uint16_t indices[4] = {0, 1, 2, 0};
        std::ofstream bin(folder / "buffer.bin", std::ios::binary);
        bin.write(reinterpret_cast<const char*>(positions), sizeof positions);
        bin.write(reinterpret_cast<const char*>(indices), sizeof indices);
        mkfifo((folder / "pipe.bin").c_str(), 0600);
        fs::create_directory(folder / "folder.bin");
        return true;
    }();
    (void)filled;
    return folder.Path();
}

void CheckSound(const engine::render::MeshData& data) {
    const std::size_t vertices = data.positions.size();
    if (data.normals.size() != vertices || data.uvs.size() != vertices) std::abort();
    if (vertices > (std::size_t{1} << 21)) std::abort();
    for (std::uint32_t index : data.indices)
        if (index >= vertices) std::abort();
    for (const engine::render::SubMesh& sub : data.subMeshes)
        if (std::size_t{sub.firstIndex} + sub.indexCount > data.indices.size()) std::abort();
}

}  // namespace

int GltfModel(const std::uint8_t* data, std::size_t size) {
    const bool binary = size >= 4 && std::memcmp(data, "glTF", 4) == 0;
    const fs::path file = ModelFolder() / (binary ? "Fuzz.glb" : "Fuzz.gltf");
    WriteInput(file, data, size);
    engine::render::MeshData mesh;
    std::string error;
    if (engine::render::LoadGltf(file, mesh, error)) CheckSound(mesh);
    return 0;
}

}  // namespace fuzz
