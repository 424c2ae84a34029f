#pragma once
// One view's draws, worked out on the CPU: what the frustum keeps, the lamps whose reach
// meets each draw, sorted so that the GPU changes shader, material and mesh as seldom as
// possible (opaque draws), or back to front (transparent ones, which blend), and merged into
// instanced batches where the same mesh, material and lamps repeat. The renderer only walks
// the batches.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Matrix.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshData.h"
#include "engine/render/ZoneVisibility.h"

namespace engine::render {

enum class ShaderKind : std::uint8_t { Lit = 0, Unlit = 1 };

// A lamp's place and the distance its light carries.
struct LampReach {
    Vec3 position;
    float range = 0;
};

// Which of the view's lamps light a draw: bit i of `points` for point lamp i, of `spots` for
// spot lamp i.
struct LampSet {
    std::uint8_t points = 0;
    std::uint8_t spots = 0;
    bool operator==(const LampSet&) const = default;
};

struct DrawRequest {
    ShaderKind shader = ShaderKind::Lit;
    std::uint32_t material = 0;  // ids handed out by the material and mesh libraries
    std::uint32_t mesh = 0;
    std::uint32_t subMesh = 0;
    bool transparent = false;
    bool closedMesh = false;  // the mesh's back faces can never be seen from outside
    Mat4 model;
    Bounds localBounds;
};

struct DrawBatch {
    ShaderKind shader = ShaderKind::Lit;
    bool transparent = false;
    bool cullBackFaces = false;
    LampSet lamps;
    std::uint32_t material = 0;
    std::uint32_t mesh = 0;
    std::uint32_t subMesh = 0;
    std::uint32_t firstInstance = 0;  // into Instances()
    std::uint32_t instanceCount = 0;
};

struct DrawStats {
    int submitted = 0;
    int culled = 0;
    int hidden = 0;  // in view, but in zones the view does not reach (behind shut doors)
    int drawCalls = 0;
    int shaderChanges = 0;
    int materialChanges = 0;
    int meshChanges = 0;
    int StateChanges() const { return shaderChanges + materialChanges + meshChanges; }
};

class DrawList {
  public:
    // The lamps (at most 8 of each kind) are the view's, in the order the renderer lists them.
    // With `zones`, which must outlive the list's filling, draws the view's zones hide are left out.
    void Begin(const Mat4& viewProjection, Vec3 eye, std::span<const LampReach> points = {},
               std::span<const LampReach> spots = {}, const ZoneVisibility* zones = nullptr);
    // Kept when its world box meets the view and shows through the zones.
    void Add(const DrawRequest& request);
    void Finish();

    const std::vector<DrawBatch>& Batches() const { return batches_; }
    const std::vector<Mat4>& Instances() const { return instances_; }
    const DrawStats& Stats() const { return stats_; }

  private:
    struct Kept {
        std::uint64_t key;
        std::uint32_t request;
        LampSet lamps;
        bool cullBackFaces;
    };
    std::uint64_t SortKey(const DrawRequest& request, const Kept& kept, const Bounds& worldBox) const;
    LampSet LampsReaching(const Bounds& worldBox) const;
    void CountStateChanges();

    Frustum frustum_;
    const ZoneVisibility* zones_ = nullptr;
    Vec3 eye_;
    std::vector<LampReach> points_, spots_;
    std::vector<DrawRequest> requests_;
    std::vector<Kept> kept_;
    std::vector<DrawBatch> batches_;
    std::vector<Mat4> instances_;
    DrawStats stats_;
};

}  // namespace engine::render
