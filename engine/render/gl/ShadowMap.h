#pragma once
// The depth the flashlight sees, for the surface shader to test fragments against. A 1x1 map
// stands in while shadows are off, so the shader's shadow sampler is always valid.

#include <epoxy/gl.h>

namespace engine::render {

class ShadowMap {
  public:
    static constexpr int kSize = 1024;

    ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    // Binds the map's framebuffer and viewport, cleared, for the caster pass.
    void BeginCasters();
    GLuint Texture() const { return depth_; }
    GLuint Unused() const { return unused_; }

  private:
    static GLuint DepthTexture(int size);

    GLuint depth_ = 0;
    GLuint unused_ = 0;
    GLuint framebuffer_ = 0;
};

}  // namespace engine::render
