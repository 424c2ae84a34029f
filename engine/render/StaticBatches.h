#pragma once
// The level's still pieces drawn as a few big meshes. When the loaded scenes change, every
// opaque mesh renderer of the world is taken as a piece of the level and merged, in world
// space, with the others that share its material and zone (so that zones still leave out
// what they hide); each merged mesh is one draw. In a level with zones, a piece outside every
// zone stays on its own. Smaller groups (cubes of the level) were
// tried: they split what instancing had joined and drew more, not fewer. A piece that moves, changes its mesh
// or materials, or is switched off or destroyed leaves its merged mesh for good (which is built again without
// it) and is drawn on its own from that frame on: a pose that never changes is what makes a piece of the
// level, so nothing has to be marked as such.

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Matrix.h"
#include "engine/core/World.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"

namespace engine::render {

// The material a renderer draws a sub-mesh with: its slot's, the last slot's for sub-meshes
// beyond them, the plain default without any, magenta for a mesh that could not be built.
std::uint32_t DrawnMaterial(const MeshRenderer& renderer, std::uint32_t subMesh,
                            const MeshLibrary::Entry& mesh, MaterialLibrary& materials);

class StaticBatches {
  public:
    struct Merged {
        std::uint32_t mesh = 0;  // in the mesh library
        std::uint32_t material = 0;
        bool castShadows = true;
        bool cullBackFaces = false;
        Bounds bounds;
        int pieces = 0;
    };
    using Renderers = std::span<const std::pair<const MeshRenderer*, const MeshFilter*>>;
    using PoseOf = std::function<Mat4(const SceneObject&)>;

    StaticBatches(MeshLibrary& meshes, MaterialLibrary& materials) : meshes_(meshes), materials_(materials) {}
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;
    ~StaticBatches() { Forget(); }

    // Starts a frame: merges the renderers afresh when the world's loaded scenes differ from the
    // last frame's, or merging was off. `zones` are the level's zone boxes. Not `merging`, the
    // merged meshes go and every renderer is drawn on its own.
    void BeginFrame(const World& world, bool merging, Renderers renderers, const PoseOf& poseOf,
                    std::span<const Bounds> zones);
    // True when the renderer is drawn merged and still stands as it was merged; false (and it
    // leaves its merged mesh) when it changed, or was never merged: then the caller draws it.
    bool Covers(const MeshRenderer& renderer, const MeshFilter* filter, const Mat4& pose);
    // Ends the frame's checks: pieces not seen this frame leave, and the merged meshes that lost
    // pieces are built again.
    void EndFrame();

    const std::vector<Merged>& MergedMeshes() const { return merged_; }
    int PieceCount() const;

  private:
    struct Piece {
        SlotHandle renderer;
        Mat4 pose;
        const Mesh* mesh = nullptr;
        std::vector<const Material*> materials;
        bool castShadows = true;
        std::vector<std::uint32_t> mergedInto;  // one per sub-mesh
        std::uint64_t seenFrame = 0;
        bool gone = false;
    };
    struct GroupKey {
        std::uint32_t material;
        int zone;  // the zone holding the piece's centre, -1 for none
        bool castShadows, cullBackFaces;
        auto operator<=>(const GroupKey&) const = default;
    };
    // One sub-mesh of a piece inside a merged mesh.
    struct Part {
        std::uint32_t piece;
        std::uint32_t mesh;
        std::uint32_t subMesh;
    };

    static std::uint64_t KeyOf(SlotHandle handle) {
        return static_cast<std::uint64_t>(handle.index) << 32 | handle.generation;
    }
    bool ScenesChanged(const World& world);
    void Merge(Renderers renderers, const PoseOf& poseOf, std::span<const Bounds> zones);
    void AddPiece(const MeshRenderer& renderer, const MeshFilter* filter, const Mat4& pose,
                  std::span<const Bounds> zones, std::map<GroupKey, std::uint32_t>& groups);
    void Build(std::uint32_t merged);
    void Leave(std::uint32_t piece);
    void Forget();

    MeshLibrary& meshes_;
    MaterialLibrary& materials_;
    std::vector<std::uint64_t> sceneSerials_;
    std::vector<Piece> pieces_;
    std::unordered_map<std::uint64_t, std::uint32_t> pieceOf_;
    std::vector<Merged> merged_;
    std::vector<std::vector<Part>> parts_;  // per merged mesh
    std::vector<bool> stale_;               // per merged mesh: lost a piece this frame
    std::uint64_t frame_ = 0;
};

}  // namespace engine::render
