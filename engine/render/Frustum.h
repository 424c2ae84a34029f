#pragma once
// The six planes of a view volume, for throwing away what the camera cannot see before any
// draw is issued.

#include <array>

#include "engine/core/Matrix.h"
#include "engine/render/MeshData.h"

namespace engine::render {

class Frustum {
  public:
    // The planes of a view-projection matrix (clip space -w..w on every axis).
    static Frustum FromViewProjection(const Mat4& viewProjection);
    // False only when the box lies wholly outside one plane; boxes near a corner may pass.
    bool Intersects(const Bounds& worldBox) const;

  private:
    std::array<Vec4, 6> planes_{};
};

// The axis-aligned box around a local box carried by `model`.
Bounds TransformBounds(const Bounds& local, const Mat4& model);

}  // namespace engine::render
