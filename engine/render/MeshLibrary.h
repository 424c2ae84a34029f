#pragma once
// The triangles behind each mesh asset, built once per asset: a primitive, or the first scene
// of a glTF 2.0 file (every triangle primitive of every node, in the node's pose, one sub-mesh
// each). An asset that names no primitive and no file, an unknown primitive, or a file that is
// missing or broken logs what is wrong (once) and is drawn as the stand-in: a box in magenta.

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshData.h"

namespace engine::render {

class MeshLibrary {
  public:
    struct Entry {
        std::string name;
        MeshData data;
        Bounds bounds;
        bool standIn = false;  // drawn magenta: the asset could not be built
        bool closed = false;   // its back faces can never be seen from outside
        // Counts the times the id was given to other triangles (see Adopt), so that copies
        // made of an id's triangles (GPU buffers) can tell they are out of date.
        std::uint32_t generation = 0;
    };
    static constexpr std::uint32_t kStandIn = 0;

    explicit MeshLibrary(std::filesystem::path contentDir);

    // The id of the asset's triangles; kStandIn for a null asset or one that cannot be built.
    std::uint32_t Resolve(const Mesh* mesh);
    // The id of one of the built-in shapes ("plane", ...), built on first use.
    std::uint32_t Primitive(const std::string& primitive);
    // Takes triangles the engine built itself (the level's merged pieces) under an id of their
    // own, kept until Release, which frees the id for the next one. They are not looked at for
    // closure: whoever built them knows which faces may be culled.
    std::uint32_t Adopt(std::string name, MeshData data);
    void Release(std::uint32_t id);
    const Entry& Get(std::uint32_t id) const { return entries_[id]; }
    std::size_t Count() const { return entries_.size(); }

  private:
    std::uint32_t Build(const Mesh& mesh);

    std::filesystem::path contentDir_;
    std::unordered_map<const Mesh*, std::uint32_t> ids_;
    std::unordered_map<std::string, Mesh> builtIns_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> released_;
};

// Reads the triangles of a glTF 2.0 file (.gltf or .glb); false with `error` filled in.
bool LoadGltf(const std::filesystem::path& file, MeshData& out, std::string& error);

}  // namespace engine::render
