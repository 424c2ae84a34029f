#pragma once
// Draws the UI's triangles over the 3D view: window pixels, straight-alpha blending, each
// command clipped to its rectangle, pictures uploaded once per (id, version). World canvases
// are drawn into the 3D view instead, with the same pictures and shader: after the opaque
// meshes, hidden by what stands in front but leaving the depth buffer alone, unlit.

#include "engine/render/gl/GlApi.h"

#include <cstdint>
#include <unordered_map>

#include "engine/render/UiDrawList.h"
#include "engine/render/WorldUiDrawList.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine::render {

class UiPass {
  public:
    UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;
    ~UiPass();

    bool Ready() const { return ready_; }
    void Draw(const UiDrawList& list, int windowWidth, int windowHeight);
    // Needs the 3D view's framebuffer, viewport and depth buffer bound.
    void DrawInWorld(const WorldUiDrawList& panels, const Mat4& viewProjection);

  private:
    struct Picture {
        GLuint texture = 0;
        std::uint32_t version = 0;
    };
    GLuint TextureFor(std::uint32_t imageId, const UiDrawList& list);
    // Binds the program, its picture unit and the list's triangles.
    void Upload(const UiDrawList& list);
    void DrawCommand(const UiDrawCommand& command, const UiDrawList& list);

    ShaderProgram program_;
    GLint transform_ = -1;
    bool ready_ = false;
    GLuint vertexArray_ = 0, vertices_ = 0, indices_ = 0;
    GLuint white_ = 0;
    std::unordered_map<std::uint32_t, Picture> pictures_;
};

}  // namespace engine::render
