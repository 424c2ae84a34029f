#pragma once
// Draws a frame on the current GL context: the flashlight's shadow casters into the shadow
// map, the camera's opaque batches, the world canvases' panels, then its transparent batches
// blended, then the screen's UI on top.
// Everything about what to draw comes from a SceneView; this class only issues GL.

#include <epoxy/gl.h>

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
    void Upload(const DrawList& list);
    void DrawShadowCasters(const SceneView& view);
    void DrawSurfaces(const SceneView& view, const RenderSettings& settings, bool transparent);
    void SetLights(const SceneView& view);
    void SetMaterial(const Material& material);

    MeshLibrary& meshes_;
    MaterialLibrary& materials_;
    GpuMeshCache gpuMeshes_;
    TextureCache textures_;
    ShadowMap shadowMap_;
    UiPass ui_;
    ShaderProgram surface_;
    ShaderProgram shadow_;
    bool ready_ = false;
    GLuint instances_ = 0;
    std::size_t instanceCapacity_ = 0;
};

}  // namespace engine::render
