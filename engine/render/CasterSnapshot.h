#pragma once
// What a shadow map was last drawn from: the light's view and every caster's mesh and pose.
// A frame whose light and casters match it can keep the map as it is.

#include <cstdint>
#include <vector>

#include "engine/core/Matrix.h"
#include "engine/render/DrawList.h"

namespace engine::render {

class CasterSnapshot {
  public:
    // True when a map drawn from the snapshot shows these casters through this view-projection.
    bool Matches(const Mat4& viewProjection, const DrawList& casters) const;
    void Take(const Mat4& viewProjection, const DrawList& casters);

  private:
    struct Drawn {
        std::uint32_t mesh, subMesh, instanceCount;
        bool operator==(const Drawn&) const = default;
    };
    static std::vector<Drawn> DrawnOf(const DrawList& casters);

    bool taken_ = false;
    Mat4 viewProjection_;
    std::vector<Drawn> batches_;
    std::vector<Mat4> instances_;
};

}  // namespace engine::render
