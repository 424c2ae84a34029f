/*
 * Gives meshes small integer ids, which are indices into entries_. Mesh assets are built on their
 * first Resolve and remembered by address, while triangles made elsewhere come in through Adopt
 * and leave through Release. Adding an entry may move the whole vector, so a reference from Get
 * must not be kept across a call that adds one.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/core/Log.h"
#include "engine/render/MeshClosure.h"
#include "engine/render/Primitives.h"

namespace engine::render {

MeshLibrary::MeshLibrary(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {
    Entry standIn;
    standIn.name = "stand-in";
    standIn.data = *BuildPrimitive("box");
    standIn.bounds = standIn.data.ComputeBounds();
    standIn.standIn = true;
    standIn.closed = IsClosedSurface(standIn.data);
    // The first entry pushed gets index 0, which is what kStandIn promises.
    entries_.push_back(std::move(standIn));
}

std::uint32_t MeshLibrary::Resolve(const Mesh* mesh) {
    if (!mesh) return kStandIn;
    if (auto it = ids_.find(mesh); it != ids_.end()) return it->second;
    const std::uint32_t id = Build(*mesh);
    // A failed build is remembered too, as kStandIn, so its error is logged once and the file is
    // not tried again.
    ids_.emplace(mesh, id);
    return id;
}

std::uint32_t MeshLibrary::Primitive(const std::string& primitive) {
    // An unordered_map keeps its elements in place when it grows, so the Mesh's address stays
    // valid as a key in ids_.
    auto [it, added] = builtIns_.try_emplace(primitive);
    if (added) {
        it->second.name = primitive;
        it->second.primitive = primitive;
    }
    return Resolve(&it->second);
}

std::uint32_t MeshLibrary::Adopt(std::string name, MeshData data) {
    Entry entry;
    entry.name = std::move(name);
    entry.bounds = data.ComputeBounds();
    entry.data = std::move(data);
    if (released_.empty()) {
        entries_.push_back(std::move(entry));
        return static_cast<std::uint32_t>(entries_.size() - 1);
    }
    const std::uint32_t id = released_.back();
    released_.pop_back();
    // Read before the old entry is overwritten: id 5 released at generation 0 comes back as id 5
    // at generation 1.
    entry.generation = entries_[id].generation + 1;
    entries_[id] = std::move(entry);
    return id;
}

// Expects an id from Adopt, once per adoption: ids_ is left alone, and an id listed twice would go
// to two meshes. The entry stays, since its generation is needed on reuse.
void MeshLibrary::Release(std::uint32_t id) {
    entries_[id].data = {};
    released_.push_back(id);
}

std::uint32_t MeshLibrary::Build(const Mesh& mesh) {
    Entry entry;
    entry.name = mesh.name;
    // A primitive wins when the asset names a file as well. Each failure below returns before
    // anything is added to entries_.
    if (!mesh.primitive.empty()) {
        std::optional<MeshData> primitive = BuildPrimitive(mesh.primitive);
        if (!primitive) {
            log::Error(
                "Mesh '{}': unknown primitive \"{}\" (expected box, plane, cylinder, sphere, capsule or "
                "cone); drawn as the magenta stand-in",
                mesh.name, mesh.primitive);
            return kStandIn;
        }
        entry.data = std::move(*primitive);
    } else if (!mesh.file.empty()) {
        std::string error;
        if (!LoadGltf(contentDir_ / mesh.file, entry.data, error)) {
            log::Error("Mesh '{}': model file {} cannot be read ({}); drawn as the magenta stand-in",
                       mesh.name, (contentDir_ / mesh.file).string(), error);
            return kStandIn;
        }
    } else {
        log::Error("Mesh '{}' names neither a primitive nor a file; drawn as the magenta stand-in",
                   mesh.name);
        return kStandIn;
    }
    entry.bounds = entry.data.ComputeBounds();
    entry.closed = IsClosedSurface(entry.data);
    entries_.push_back(std::move(entry));
    return static_cast<std::uint32_t>(entries_.size() - 1);
}

}  // namespace engine::render
