/*
 * Turns a SceneView into GL calls, in passes that share one instance buffer. Draw clears the
 * window, fills the shadow map when a spot casts shadows, then draws opaque batches, world panels
 * and blended batches in that order. Upload must run before a list is drawn, because it replaces
 * the matrices that the previous list left in the buffer. DrawSurfaces sets the frame's uniforms,
 * calls SetLights, and calls SetMaterial as it walks the batches. The passes hand GL state on to
 * one another, so reordering them means checking framebuffer, viewport, blending and depth mask.
 */
#include "engine/render/gl/Renderer.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/gl/ShaderSources.h"

namespace engine::render {
namespace {

// The units must differ: GL rejects a draw whose sampler2D and sampler2DShadow uniforms point at
// the same one.
constexpr GLint kTextureUnit = 0;
constexpr GLint kShadowUnit = 1;

}  // namespace

Renderer::Renderer(std::filesystem::path contentDir, MeshLibrary& meshes, MaterialLibrary& materials)
    : meshes_(meshes), materials_(materials), gpuMeshes_(meshes), textures_(std::move(contentDir)) {
    std::string error;
    // The shadow program is built only after the surface program succeeds, so ready_ means both
    // are usable and error describes the first failure.
    ready_ = surface_.Build(shaders::kSurfaceVertex, shaders::kSurfaceFragment, error);
    if (ready_) ready_ = shadow_.Build(shaders::kShadowVertex, shaders::kShadowFragment, error);
    if (!ready_) log::Error("Renderer: shaders failed to build: {}", error);
    glGenBuffers(1, &instances_);
}

Renderer::~Renderer() {
    glDeleteBuffers(1, &instances_);
}

// Capacity at least doubles when it is exceeded, so a slowly growing scene does not reallocate
// each frame: with room for 100 matrices (6400 bytes), a list of 101 needs 6464 and gets 12800.
// The buffer never shrinks.
void Renderer::Upload(const DrawList& list) {
    const auto& matrices = list.Instances();
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const std::size_t bytes = matrices.size() * sizeof(glm::mat4);
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), matrices.data());
}

void Renderer::Draw(const SceneView& view, const RenderSettings& settings, const WorldUiDrawList& worldUi,
                    int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // The surface shader ends with the same brightness factor and 1/2.2 power, so the background
    // matches shaded colours; linear 0.5 at brightness 1 clears to about 0.73.
    const glm::vec3 clear = glm::pow(view.clearColor * settings.brightness, glm::vec3(1 / 2.2f));
    glClearColor(clear.r, clear.g, clear.b, 1);
    // glClear obeys the depth mask, so with writing off the old depths would survive.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!ready_ || !view.hasCamera) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // thin props and planes are seen from both sides
    if (view.shadowSpot >= 0) {
        DrawShadowCasters(view);
        // BeginCasters bound the shadow framebuffer and its own viewport, so both have to be put
        // back for the window.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
    }
    // Both DrawSurfaces calls below read this one upload. It may overwrite the caster matrices
    // because GL executes the draws already issued with the old contents.
    Upload(view.draws);
    glDisable(GL_BLEND);
    DrawSurfaces(view, settings, false);
    ui_.DrawInWorld(worldUi, view.viewProjection);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against opaque depth but do not write their own, so one
    // cannot hide another drawn later. They blend in the order of the batch list; nothing here
    // sorts them.
    glDepthMask(GL_FALSE);
    DrawSurfaces(view, settings, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void Renderer::DrawShadowCasters(const SceneView& view) {
    Upload(view.shadowCasters);
    shadowMap_.BeginCasters();
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, more so on steep slopes, so that a lit surface
    // does not shadow itself. The surface shader subtracts a further small bias when it compares.
    glPolygonOffset(1.5f, 2.0f);
    shadow_.Use();
    glUniformMatrix4fv(shadow_.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.shadowViewProjection));
    for (const DrawBatch& batch : view.shadowCasters.Batches()) {
        const SubMesh& sub = meshes_.Get(batch.mesh).data.subMeshes[batch.subMesh];
        gpuMeshes_.Bind(batch.mesh, instances_, batch.firstInstance);
        // The offset is in bytes and an index takes 4, so a submesh starting at index 300 begins
        // at byte 1200. The first instance is chosen by Bind, not by this call.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<std::size_t>(sub.firstIndex) * 4),
                                static_cast<GLsizei>(batch.instanceCount));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::SetLights(const SceneView& view) {
    glUniform3fv(surface_.Uniform("uAmbient"), 1, glm::value_ptr(view.ambient));
    glUniform1i(surface_.Uniform("uPointCount"), static_cast<GLint>(view.points.size()));
    // Array elements are set one by one by name, such as uPointRange[2]. The shader declares 8
    // points and 4 spots; names past those get location -1, which glUniform ignores, and the
    // shader's loops stop at the same limits.
    for (std::size_t i = 0; i < view.points.size(); ++i) {
        const std::string at = "[" + std::to_string(i) + "]";
        glUniform3fv(surface_.Uniform(("uPointPosition" + at).c_str()), 1,
                     glm::value_ptr(view.points[i].position));
        glUniform3fv(surface_.Uniform(("uPointColor" + at).c_str()), 1, glm::value_ptr(view.points[i].color));
        glUniform1f(surface_.Uniform(("uPointRange" + at).c_str()), view.points[i].range);
    }
    glUniform1i(surface_.Uniform("uSpotCount"), static_cast<GLint>(view.spots.size()));
    for (std::size_t i = 0; i < view.spots.size(); ++i) {
        const ViewLight& spot = view.spots[i];
        const std::string at = "[" + std::to_string(i) + "]";
        glUniform3fv(surface_.Uniform(("uSpotPosition" + at).c_str()), 1, glm::value_ptr(spot.position));
        glUniform3fv(surface_.Uniform(("uSpotDirection" + at).c_str()), 1, glm::value_ptr(spot.direction));
        glUniform3fv(surface_.Uniform(("uSpotColor" + at).c_str()), 1, glm::value_ptr(spot.color));
        glUniform1f(surface_.Uniform(("uSpotRange" + at).c_str()), spot.range);
        glUniform2f(surface_.Uniform(("uSpotCone" + at).c_str()), spot.cosOuter, spot.cosInner);
    }
    glUniform1i(surface_.Uniform("uShadowSpot"), view.shadowSpot);
    // Must be the matrix the casters were drawn with, or fragments would look up the wrong place
    // in the map.
    glUniformMatrix4fv(surface_.Uniform("uShadowViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.shadowViewProjection));
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, view.shadowSpot >= 0 ? shadowMap_.Texture() : shadowMap_.Unused());
    glUniform1i(surface_.Uniform("uShadowMap"), kShadowUnit);
}

void Renderer::SetMaterial(const Material& m) {
    const glm::vec3 base = ToLinear(m.color);
    glUniform4f(surface_.Uniform("uColor"), base.r, base.g, base.b, m.color.a);
    // Emission's alpha acts as an intensity: an alpha of 2 doubles the glow.
    const glm::vec3 emission = ToLinear(m.emission) * m.emission.a;
    glUniform3fv(surface_.Uniform("uEmission"), 1, glm::value_ptr(emission));
    // The shader uses this as an exponent on a base that can be 0, and GLSL leaves pow(0, 0)
    // undefined, so it is kept at 1 or above.
    glUniform1f(surface_.Uniform("uShininess"), std::clamp(m.shininess, 1.0f, 128.0f));
    glUniform1i(surface_.Uniform("uUnlit"), m.unlit ? 1 : 0);
    glUniform1i(surface_.Uniform("uTextured"), m.texture.empty() ? 0 : 1);
    // Selected before textures_.Get, because a first load binds the new texture to the active unit
    // and would otherwise displace the shadow map.
    glActiveTexture(GL_TEXTURE0 + kTextureUnit);
    if (!m.texture.empty()) glBindTexture(GL_TEXTURE_2D, textures_.Get(m.texture));
    glUniform1i(surface_.Uniform("uTexture"), kTextureUnit);
}

void Renderer::DrawSurfaces(const SceneView& view, const RenderSettings& settings, bool transparent) {
    surface_.Use();
    glUniformMatrix4fv(surface_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(surface_.Uniform("uEye"), 1, glm::value_ptr(view.eye));
    glUniform3fv(surface_.Uniform("uFogColor"), 1, glm::value_ptr(view.fogColor));
    glUniform1f(surface_.Uniform("uFogDensity"), view.fogDensity);
    glUniform1f(surface_.Uniform("uBrightness"), settings.brightness);
    SetLights(view);
    // A sentinel that makes the first batch set its material. After that only a change does:
    // batches with materials 2, 2, 5 call SetMaterial twice.
    std::uint32_t lastMaterial = ~0u;
    for (const DrawBatch& batch : view.draws.Batches()) {
        if (batch.transparent != transparent) continue;
        if (batch.material != lastMaterial) {
            SetMaterial(materials_.Get(batch.material));
            lastMaterial = batch.material;
        }
        const SubMesh& sub = meshes_.Get(batch.mesh).data.subMeshes[batch.subMesh];
        gpuMeshes_.Bind(batch.mesh, instances_, batch.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<std::size_t>(sub.firstIndex) * 4),
                                static_cast<GLsizei>(batch.instanceCount));
    }
}

}  // namespace engine::render
