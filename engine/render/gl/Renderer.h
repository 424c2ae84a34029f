#pragma once
// Draws a frame on the current GL context: the flashlight's shadow casters into the shadow
// map (when they or the flashlight moved), the depth of the camera's opaque batches, those
// batches shaded (each pixel once, by the surface in front), the world canvases' panels, then
// the transparent batches blended, then the screen's UI on top. Each batch is drawn with the
// surface variant its material and lamps need.
// Everything about what to draw comes from a SceneView; this class only issues GL.

#include "engine/render/gl/GlApi.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/SceneView.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/WorldUiDrawList.h"
#include "engine/render/gl/GpuMeshCache.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/ShadowMap.h"
#include "engine/render/gl/SurfacePrograms.h"
#include "engine/render/gl/TextureCache.h"
#include "engine/render/gl/UiPass.h"

namespace engine::render {

class Renderer {
  public:
    // Needs a current GL context (GLES 3.0 or desktop 3.3 core).
    Renderer(std::filesystem::path contentDir, MeshLibrary& meshes, MaterialLibrary& materials);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    // False when the shaders did not build (logged); nothing is drawn then.
    bool Ready() const { return ready_; }
    void Draw(const SceneView& view, const RenderSettings& settings, const WorldUiDrawList& worldUi,
              int width, int height);
    void DrawUi(const UiDrawList& ui, int width, int height) { ui_.Draw(ui, width, height); }

  private:
    // What the surface pass last bound, so that a batch sets only what differs.
    struct Bound {
        SurfaceProgram* program = nullptr;
        std::uint32_t material = ~0u;
        LampSet lamps;
        bool cullBackFaces = false;
    };

    void Upload(const DrawList& list);
    void DrawShadowCasters(const SceneView& view);
    void DrawOpaqueDepth(const SceneView& view);
    void DrawSurfaces(const SceneView& view, const RenderSettings& settings, bool transparent);
    bool BindSurface(const DrawBatch& batch, const SceneView& view, const RenderSettings& settings,
                     Bound& bound);
    void SetFrameUniforms(SurfaceProgram& program, const SceneView& view, const RenderSettings& settings);
    void SetLamps(const SurfaceUniforms& uniforms, const DrawLamps& lamps, const SceneView& view);
    void SetMaterial(const SurfaceUniforms& uniforms, const Material& material);
    void DrawBatchElements(const DrawBatch& batch);
    static void SetCulling(bool cullBackFaces, Bound& bound);

    MeshLibrary& meshes_;
    MaterialLibrary& materials_;
    GpuMeshCache gpuMeshes_;
    TextureCache textures_;
    ShadowMap shadowMap_;
    UiPass ui_;
    SurfacePrograms surfaces_;
    ShaderProgram depth_;
    GLint depthViewProjection_ = -1;
    std::uint64_t frame_ = 0;
    bool ready_ = false;
    GLuint instances_ = 0;
    std::size_t instanceCapacity_ = 0;
};

}  // namespace engine::render
