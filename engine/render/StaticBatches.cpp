/*
 * Merges the level's opaque renderers into shared world-space meshes and keeps track of which
 * pieces still belong there. A frame runs in a fixed order: BeginFrame merges if the loaded scenes
 * changed, Covers is asked about the enabled renderers, and EndFrame drops pieces nobody asked
 * about and rebuilds the meshes that lost any. Pieces, groups and parts refer to each other by
 * index, so entries are marked as gone or left empty until Forget clears everything together.
 */
#include "engine/render/StaticBatches.h"

#include <limits>

#include "engine/render/Frustum.h"

namespace engine::render {
namespace {

int ZoneHolding(Vec3 point, std::span<const Bounds> zones) {
    for (std::size_t z = 0; z < zones.size(); ++z) {
        const Bounds& b = zones[z];
        // The borders count as inside, and where zones overlap the first in the list wins, so a
        // point belongs to one zone at most.
        if (point.x >= b.min.x && point.x <= b.max.x && point.y >= b.min.y && point.y <= b.max.y &&
            point.z >= b.min.z && point.z <= b.max.z)
            return static_cast<int>(z);
    }
    return -1;
}

std::vector<const Material*> MaterialsOf(const MeshRenderer& renderer) {
    std::vector<const Material*> materials;
    materials.reserve(renderer.materials.size());
    for (const Asset<Material>& m : renderer.materials)
        materials.push_back(m.Get());
    return materials;
}

bool SameMaterials(const std::vector<const Material*>& had, const MeshRenderer& renderer) {
    if (had.size() != renderer.materials.size()) return false;
    // Materials are compared by address: assigning another material makes a piece differ, while
    // editing the values of the same one does not.
    for (std::size_t i = 0; i < had.size(); ++i)
        if (had[i] != renderer.materials[i].Get()) return false;
    return true;
}

}  // namespace

std::uint32_t DrawnMaterial(const MeshRenderer& renderer, std::uint32_t subMesh,
                            const MeshLibrary::Entry& mesh, MaterialLibrary& materials) {
    if (mesh.standIn) return MaterialLibrary::kMagenta;
    if (renderer.materials.empty()) return materials.Resolve(nullptr);
    // Three sub-meshes with two materials use slots 0, 1 and 1. The empty case has to return
    // earlier, because size() - 1 would wrap around on an empty list.
    const std::size_t slot = std::min<std::size_t>(subMesh, renderer.materials.size() - 1);
    return materials.Resolve(renderer.materials[slot].Get());
}

int StaticBatches::PieceCount() const {
    int count = 0;
    // Counts merged sub-meshes, since Build counts parts: a renderer whose mesh has two sub-meshes
    // adds two.
    for (const Merged& m : merged_)
        count += m.pieces;
    return count;
}

bool StaticBatches::ScenesChanged(const World& world) {
    std::vector<std::uint64_t> serials;
    for (const Scene* scene : world.LoadedScenes())
        serials.push_back(scene->Serial());
    // The serials are compared in order, so a scene added, removed or moved within the list counts
    // as a change.
    if (serials == sceneSerials_) return false;
    sceneSerials_ = std::move(serials);
    return true;
}

void StaticBatches::BeginFrame(const World& world, bool merging, Renderers renderers, const PoseOf& poseOf,
                               std::span<const Bounds> zones) {
    ++frame_;
    if (!merging) {
        Forget();
        // With the serials forgotten, the loaded scenes look new once merging is switched on
        // again, and the level is merged afresh.
        sceneSerials_.clear();
        return;
    }
    if (!ScenesChanged(world)) return;
    Forget();
    Merge(renderers, poseOf, zones);
}

void StaticBatches::Merge(Renderers renderers, const PoseOf& poseOf, std::span<const Bounds> zones) {
    std::map<GroupKey, std::uint32_t> groups;
    for (const auto& [renderer, filter] : renderers)
        if (renderer->Enabled()) AddPiece(*renderer, filter, poseOf(renderer->Object()), zones, groups);
    // Building waits until all pieces are sorted into groups, so each merged mesh is made once.
    for (std::uint32_t m = 0; m < merged_.size(); ++m)
        Build(m);
}

// A piece with a transparent surface stays on its own: blended draws are sorted back to front.
void StaticBatches::AddPiece(const MeshRenderer& renderer, const MeshFilter* filter, const Mat4& pose,
                             std::span<const Bounds> zones, std::map<GroupKey, std::uint32_t>& groups) {
    const std::uint32_t meshId = meshes_.Resolve(filter ? filter->mesh.Get() : nullptr);
    const MeshLibrary::Entry& mesh = meshes_.Get(meshId);
    const auto subMeshes = static_cast<std::uint32_t>(mesh.data.subMeshes.size());
    std::vector<std::uint32_t> materials(subMeshes);
    // All sub-meshes are checked before anything is recorded, so a piece is either merged whole or
    // not at all.
    for (std::uint32_t sub = 0; sub < subMeshes; ++sub) {
        materials[sub] = DrawnMaterial(renderer, sub, mesh, materials_);
        if (materials_.Get(materials[sub]).transparent) return;
    }
    const Vec3 centre = TransformBounds(mesh.bounds, pose).Centre();
    const int zone = ZoneHolding(centre, zones);
    // What lies in no zone is never hidden; merged with others it would be, with the zones its
    // merged mesh's box reaches into.
    if (zone < 0 && !zones.empty()) return;
    // A negative determinant means the pose mirrors the mesh, as a scale of (-1, 1, 1) does. That
    // turns the winding round, and culling would then remove the outer faces, so mirrored pieces
    // go into groups that are not culled.
    const bool cullBackFaces = mesh.closed && pose.Determinant3() >= 0;
    const auto index = static_cast<std::uint32_t>(pieces_.size());
    // A snapshot of what Covers later compares against. The renderer is held by handle, not by
    // pointer, because it may be destroyed while the piece is still listed.
    Piece piece{renderer.Handle(),
                pose,
                filter ? filter->mesh.Get() : nullptr,
                MaterialsOf(renderer),
                renderer.castShadows,
                {},
                0,
                false};
    for (std::uint32_t sub = 0; sub < subMeshes; ++sub) {
        const GroupKey key{materials[sub], zone, renderer.castShadows, cullBackFaces};
        // A new group's number is the current size of merged_. The three lists below grow together
        // so that this number is valid in all of them.
        auto [group, added] = groups.try_emplace(key, static_cast<std::uint32_t>(merged_.size()));
        if (added) {
            merged_.push_back({0, key.material, key.castShadows, key.cullBackFaces, {}, 0});
            parts_.emplace_back();
            stale_.push_back(false);
        }
        parts_[group->second].push_back({index, meshId, sub});
        piece.mergedInto.push_back(group->second);
    }
    pieces_.push_back(std::move(piece));
    pieceOf_[KeyOf(renderer.Handle())] = index;
}

// The merged mesh of the group's pieces still there, in world space. Normals are carried as the
// surface shader carries a model's (by the inverse transpose, unnormalised), so a merged piece
// is lit exactly as it was on its own.
void StaticBatches::Build(std::uint32_t m) {
    MeshData data;
    int pieces = 0;
    for (const Part& part : parts_[m]) {
        const Piece& piece = pieces_[part.piece];
        if (piece.gone) continue;
        const MeshData& from = meshes_.Get(part.mesh).data;
        const SubMesh& sub = from.subMeshes[part.subMesh];
        const Mat4 normals = piece.pose.Inverse().Transposed();
        // Maps the source mesh's vertices to their places in the merged mesh, with the largest
        // value meaning not copied yet, as 0 is a real place. Indices 5, 7, 5 of the first piece
        // become 0, 1, 0: shared vertices are copied once and those this sub-mesh does not use are
        // left out.
        std::vector<std::uint32_t> remap(from.positions.size(), std::numeric_limits<std::uint32_t>::max());
        for (std::uint32_t i = sub.firstIndex; i < sub.firstIndex + sub.indexCount; ++i) {
            const std::uint32_t v = from.indices[i];
            if (remap[v] == std::numeric_limits<std::uint32_t>::max()) {
                remap[v] = static_cast<std::uint32_t>(data.positions.size());
                data.positions.push_back(piece.pose.TransformPoint(from.positions[v]));
                data.normals.push_back(normals.TransformVector(from.normals[v]));
                data.uvs.push_back(from.uvs[v]);
            }
            data.indices.push_back(remap[v]);
        }
        ++pieces;
    }
    Merged& merged = merged_[m];
    // On a rebuild the old mesh is released first. Mesh 0 stands for none, so a group that ends up
    // empty is not released again later.
    if (merged.mesh) meshes_.Release(merged.mesh);
    merged.mesh = 0;
    merged.pieces = pieces;
    if (pieces == 0) return;
    data.subMeshes = {{0, static_cast<std::uint32_t>(data.indices.size())}};
    // The bounds have to be taken before the data is moved into the library on the next line.
    merged.bounds = data.ComputeBounds();
    merged.mesh = meshes_.Adopt("merged " + materials_.Get(merged.material).name, std::move(data));
}

bool StaticBatches::Covers(const MeshRenderer& renderer, const MeshFilter* filter, const Mat4& pose) {
    const auto it = pieceOf_.find(KeyOf(renderer.Handle()));
    if (it == pieceOf_.end()) return false;
    Piece& piece = pieces_[it->second];
    // The pose must match exactly, so the slightest movement makes the piece leave.
    const bool asMerged = piece.pose == pose && piece.mesh == (filter ? filter->mesh.Get() : nullptr) &&
                          piece.castShadows == renderer.castShadows &&
                          SameMaterials(piece.materials, renderer);
    if (!asMerged) {
        Leave(it->second);
        return false;
    }
    piece.seenFrame = frame_;
    return true;
}

void StaticBatches::Leave(std::uint32_t index) {
    Piece& piece = pieces_[index];
    // The entry stays in pieces_ because parts and later pieces are found by index. Its key is
    // erased, so Covers answers false for this renderer until the level is merged again.
    piece.gone = true;
    pieceOf_.erase(KeyOf(piece.renderer));
    for (std::uint32_t m : piece.mergedInto)
        stale_[m] = true;
}

void StaticBatches::EndFrame() {
    // Unseen pieces are those whose renderer was disabled, made inactive or destroyed, as none of
    // these reach Covers.
    for (std::uint32_t i = 0; i < pieces_.size(); ++i)
        if (!pieces_[i].gone && pieces_[i].seenFrame != frame_) Leave(i);
    // Rebuilding waits until here, so a merged mesh that lost several pieces in one frame is built
    // once.
    for (std::uint32_t m = 0; m < merged_.size(); ++m) {
        if (!stale_[m]) continue;
        Build(m);
        stale_[m] = false;
    }
}

// Gives the merged meshes back to the library before the indices to them are lost. The destructor
// calls this too, so the mesh library must outlive this object.
void StaticBatches::Forget() {
    for (const Merged& m : merged_)
        if (m.mesh) meshes_.Release(m.mesh);
    merged_.clear();
    parts_.clear();
    stale_.clear();
    pieces_.clear();
    pieceOf_.clear();
}

}  // namespace engine::render
