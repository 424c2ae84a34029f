#pragma once
// The depth the flashlight sees, for the surface shader to test fragments against. The map is
// drawn again only when what it holds went stale: the flashlight moved, or a caster did.

#include "engine/render/gl/GlApi.h"

#include "engine/core/Matrix.h"
#include "engine/render/CasterSnapshot.h"
#include "engine/render/DrawList.h"

namespace engine::render {

class ShadowMap {
  public:
    static constexpr int kSize = 1024;

    ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    // True when the map already holds these casters seen through this view-projection.
    bool Holds(const Mat4& viewProjection, const DrawList& casters) const {
        return drawnFrom_.Matches(viewProjection, casters);
    }
    // Binds the map's framebuffer and viewport, cleared, for the caster pass that draws these.
    void BeginCasters(const Mat4& viewProjection, const DrawList& casters);
    GLuint Texture() const { return depth_; }

  private:
    GLuint depth_ = 0;
    GLuint framebuffer_ = 0;
    CasterSnapshot drawnFrom_;
};

}  // namespace engine::render
