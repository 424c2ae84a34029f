#pragma once
// One view's draws, worked out on the CPU: what the frustum keeps, sorted so that the GPU
// changes shader, material and mesh as seldom as possible (opaque draws), or back to front
// (transparent ones, which blend), and merged into instanced batches where the same mesh and
// material repeat. The renderer only walks the batches.

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Frustum.h"
#include "engine/render/MeshData.h"

namespace engine::render {

enum class ShaderKind : std::uint8_t { Lit = 0, Unlit = 1 };

struct DrawRequest {
    ShaderKind shader = ShaderKind::Lit;
    std::uint32_t material = 0;  // ids handed out by the material and mesh libraries
    std::uint32_t mesh = 0;
    std::uint32_t subMesh = 0;
    bool transparent = false;
    glm::mat4 model{1};
    Bounds localBounds;
};

struct DrawBatch {
    ShaderKind shader = ShaderKind::Lit;
    bool transparent = false;
    std::uint32_t material = 0;
    std::uint32_t mesh = 0;
    std::uint32_t subMesh = 0;
    std::uint32_t firstInstance = 0;  // into Instances()
    std::uint32_t instanceCount = 0;
};

struct DrawStats {
    int submitted = 0;
    int culled = 0;
    int drawCalls = 0;
    int shaderChanges = 0;
    int materialChanges = 0;
    int meshChanges = 0;
    int StateChanges() const { return shaderChanges + materialChanges + meshChanges; }
};

class DrawList {
  public:
    void Begin(const glm::mat4& viewProjection, glm::vec3 eye);
    // Kept when its world box meets the view.
    void Add(const DrawRequest& request);
    void Finish();

    const std::vector<DrawBatch>& Batches() const { return batches_; }
    const std::vector<glm::mat4>& Instances() const { return instances_; }
    const DrawStats& Stats() const { return stats_; }

  private:
    struct Kept {
        std::uint64_t key;
        std::uint32_t request;
    };
    std::uint64_t SortKey(const DrawRequest& request, const Bounds& worldBox) const;
    void CountStateChanges();

    Frustum frustum_;
    glm::vec3 eye_{0};
    std::vector<DrawRequest> requests_;
    std::vector<Kept> kept_;
    std::vector<DrawBatch> batches_;
    std::vector<glm::mat4> instances_;
    DrawStats stats_;
};

}  // namespace engine::render
