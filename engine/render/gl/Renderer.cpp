/*
 * Draws a frame of the level into the default framebuffer: shadow casters when the shadow map is
 * stale, opaque depth, opaque colour, world UI, then transparent surfaces blended on top. Shadow
 * casters and scene draws share one instance buffer, so each list is uploaded just before its own
 * batches are drawn. Within a surface pass, a Bound record remembers the program, material, lamps
 * and culling last set, so that only differences reach GL. Program uniforms persist between draws,
 * which is why a program switch forces the material and lamps to be sent again.
 */
#include "engine/render/gl/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/gl/ShaderSources.h"

namespace engine::render {

Renderer::Renderer(std::filesystem::path contentDir, MeshLibrary& meshes, MaterialLibrary& materials)
    : meshes_(meshes), materials_(materials), gpuMeshes_(meshes), textures_(std::move(contentDir)) {
    std::string error;
    ready_ = depth_.Build(shaders::kDepthVertex, shaders::kDepthFragment, error);
    if (!ready_) log::Error("Renderer: shaders failed to build: {}", error);
    // Prepare is skipped once the depth program has failed. With ready_ false, Draw still clears
    // the screen but draws nothing.
    ready_ = ready_ && surfaces_.Prepare();
    depthViewProjection_ = depth_.Location("uViewProjection");
    glGenBuffers(1, &instances_);
}

Renderer::~Renderer() {
    glDeleteBuffers(1, &instances_);
}

void Renderer::Upload(const DrawList& list) {
    const auto& matrices = list.Instances();
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const std::size_t bytes = matrices.size() * sizeof(Mat4);
    if (bytes > instanceCapacity_) {
        // At least doubling keeps reallocations rare as lists grow: with room for 6400 bytes, a
        // need of 7000 allocates 12800. The store keeps its size when a later list is smaller.
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), matrices.data());
}

void Renderer::Draw(const SceneView& view, const RenderSettings& settings, const WorldUiDrawList& worldUi,
                    int width, int height) {
    ++frame_;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    const Vec3 lit = view.clearColor * settings.brightness;
    // The clear colour goes to the framebuffer without passing a shader, so it is gamma encoded
    // here: a linear 0.5 is written as about 0.73.
    glClearColor(std::pow(lit.x, 1 / 2.2f), std::pow(lit.y, 1 / 2.2f), std::pow(lit.z, 1 / 2.2f), 1);
    // glClear obeys the depth mask, so with writes left off the old depths would survive the
    // clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!ready_ || !view.hasCamera) return;
    glEnable(GL_DEPTH_TEST);
    // The shading pass meets depths the depth pass has already written for the same triangles; a
    // strict less-than would reject them.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // outward triangles wind clockwise on screen in the engine's left-handed view
    glDisable(GL_CULL_FACE);
    if (view.shadowSpot >= 0 && !shadowMap_.Holds(view.shadowViewProjection, view.shadowCasters)) {
        // This must come before the upload of view.draws, because it fills the same instance
        // buffer with the casters' matrices. It also leaves the shadow map's target bound, hence
        // the framebuffer and viewport calls that follow.
        DrawShadowCasters(view);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
    }
    Upload(view.draws);
    glDisable(GL_BLEND);
    DrawOpaqueDepth(view);
    // Opaque depth is final from here on; later passes test against it without changing it.
    glDepthMask(GL_FALSE);
    DrawSurfaces(view, settings, false);
    ui_.DrawInWorld(worldUi, view.viewProjection);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that blending keeps an opaque target opaque: source alpha 0.5
    // over 1 gives 0.5 + 1 * 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawSurfaces(view, settings, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void Renderer::DrawBatchElements(const DrawBatch& batch) {
    const SubMesh& sub = meshes_.Get(batch.mesh).data.subMeshes[batch.subMesh];
    gpuMeshes_.Bind(batch.mesh, instances_, batch.firstInstance);
    // The start is a byte offset into the index buffer of the vertex array Bind has just bound, at
    // 4 bytes an index: firstIndex 36 becomes 144.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<std::size_t>(sub.firstIndex) * 4),
                            static_cast<GLsizei>(batch.instanceCount));
}

void Renderer::SetCulling(bool cullBackFaces, Bound& bound) {
    // The record must agree with GL's real state or a needed change is skipped. For this reason
    // the passes that use it start with culling disabled and disable it again at their end.
    if (cullBackFaces == bound.cullBackFaces) return;
    if (cullBackFaces)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    bound.cullBackFaces = cullBackFaces;
}

void Renderer::DrawShadowCasters(const SceneView& view) {
    Upload(view.shadowCasters);
    shadowMap_.BeginCasters(view.shadowViewProjection, view.shadowCasters);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the casters' depths slightly away from the lamp, more on steep slopes, so that a lit
    // surface does not shadow itself through depth rounding.
    glPolygonOffset(1.5f, 2.0f);
    depth_.Use();
    glUniformMatrix4fv(depthViewProjection_, 1, GL_FALSE, view.shadowViewProjection.Data());
    for (const DrawBatch& batch : view.shadowCasters.Batches())
        DrawBatchElements(batch);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Lays down the nearest opaque depth without colour, so the shading pass lights each pixel once.
void Renderer::DrawOpaqueDepth(const SceneView& view) {
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    depth_.Use();
    glUniformMatrix4fv(depthViewProjection_, 1, GL_FALSE, view.viewProjection.Data());
    Bound bound;
    for (const DrawBatch& batch : view.draws.Batches()) {
        // A transparent surface in the depth buffer would hide the opaque ones behind it from the
        // shading pass.
        if (batch.transparent) continue;
        SetCulling(batch.cullBackFaces, bound);
        DrawBatchElements(batch);
    }
    SetCulling(false, bound);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void Renderer::SetFrameUniforms(SurfaceProgram& program, const SceneView& view,
                                const RenderSettings& settings) {
    // Draw advances frame_, so each program receives these values once per frame, on its first
    // use. glUniform calls act on the current program, so Use has to come first.
    if (program.frame == frame_) return;
    program.frame = frame_;
    const SurfaceUniforms& u = program.Uniforms();
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, view.viewProjection.Data());
    glUniformMatrix4fv(u.shadowViewProjection, 1, GL_FALSE, view.shadowViewProjection.Data());
    glUniform3fv(u.eye, 1, &view.eye.x);
    glUniform3fv(u.ambient, 1, &view.ambient.x);
    glUniform3fv(u.fogColor, 1, &view.fogColor.x);
    glUniform1f(u.fogDensity, view.fogDensity);
    glUniform1f(u.brightness, settings.brightness);
}

void Renderer::SetLamps(const SurfaceUniforms& u, const DrawLamps& lamps, const SceneView& view) {
    std::array<Vec4, SurfaceVariant::kMaxPoints> pointPlace{};
    std::array<Vec3, SurfaceVariant::kMaxPoints> pointColor{};
    // Packs the chosen lamps from slot 0 up, matching the counts a lit variant is compiled with:
    // indices 2 and 5 of the view's points land in slots 0 and 1. The spots keep the order of
    // LampsOf, shadow caster first.
    for (std::size_t i = 0; i < lamps.pointCount; ++i) {
        const ViewLight& point = view.points[lamps.points[i]];
        pointPlace[i] = Vec4(point.position, point.range);
        pointColor[i] = point.color;
    }
    std::array<Vec4, SurfaceVariant::kMaxSpots> spotPlace{};
    std::array<Vec3, SurfaceVariant::kMaxSpots> spotDirection{}, spotColor{};
    std::array<Vec2, SurfaceVariant::kMaxSpots> spotCone{};
    for (std::size_t i = 0; i < lamps.spotCount; ++i) {
        const ViewLight& spot = view.spots[lamps.spots[i]];
        spotPlace[i] = Vec4(spot.position, spot.range);
        spotDirection[i] = spot.direction;
        spotColor[i] = spot.color;
        spotCone[i] = {spot.cosOuter, spot.cosInner};
    }
    if (lamps.pointCount) {
        glUniform4fv(u.pointPlace, lamps.pointCount, &pointPlace[0].x);
        glUniform3fv(u.pointColor, lamps.pointCount, &pointColor[0].x);
    }
    if (lamps.spotCount) {
        glUniform4fv(u.spotPlace, lamps.spotCount, &spotPlace[0].x);
        glUniform3fv(u.spotDirection, lamps.spotCount, &spotDirection[0].x);
        glUniform3fv(u.spotColor, lamps.spotCount, &spotColor[0].x);
        glUniform2fv(u.spotCone, lamps.spotCount, &spotCone[0].x);
    }
}

void Renderer::SetMaterial(const SurfaceUniforms& u, const Material& m) {
    const Vec3 base = ToLinear(m.color);
    glUniform4f(u.color, base.x, base.y, base.z, m.color.a);
    // Emission's alpha acts as a strength and is multiplied in after the conversion to linear, so
    // it scales the light evenly.
    const Vec3 emission = ToLinear(m.emission) * m.emission.a;
    glUniform3f(u.emission, emission.x, emission.y, emission.z);
    glUniform1f(u.shininess, std::clamp(m.shininess, 1.0f, 128.0f));
    // Without a texture the unit keeps whatever was bound before; VariantFor leaves such a
    // material untextured by the same test.
    if (!m.texture.empty()) {
        glActiveTexture(GL_TEXTURE0 + SurfaceProgram::kTextureUnit);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(m.texture));
    }
}

// Binds the batch's variant and sets what differs from the last batch; false when the variant
// cannot be drawn.
bool Renderer::BindSurface(const DrawBatch& batch, const SceneView& view, const RenderSettings& settings,
                           Bound& bound) {
    const Material& material = materials_.Get(batch.material);
    const DrawLamps lamps = LampsOf(batch.lamps, view.shadowSpot);
    SurfaceProgram* program = surfaces_.Get(VariantFor(material, lamps, settings.lighting));
    // The record stays untouched here, so the next batch still compares against what is really
    // bound.
    if (!program) return false;
    const bool switched = program != bound.program;
    if (switched) {
        program->Use();
        SetFrameUniforms(*program, view, settings);
        bound.program = program;
    }
    if (switched || batch.material != bound.material) {
        SetMaterial(program->Uniforms(), material);
        bound.material = batch.material;
    }
    // Comparing the raw lamp sets is enough, since the shadow spot that also shapes the lists
    // stays the same throughout the view.
    if (switched || !(batch.lamps == bound.lamps)) {
        SetLamps(program->Uniforms(), lamps, view);
        bound.lamps = batch.lamps;
    }
    return true;
}

void Renderer::DrawSurfaces(const SceneView& view, const RenderSettings& settings, bool transparent) {
    glActiveTexture(GL_TEXTURE0 + SurfaceProgram::kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.Texture());
    Bound bound;
    glDisable(GL_CULL_FACE);
    for (const DrawBatch& batch : view.draws.Batches()) {
        // Both surface passes walk the same list and take only their own kind, so blended batches
        // are drawn in the order the list holds them.
        if (batch.transparent != transparent || !BindSurface(batch, view, settings, bound)) continue;
        SetCulling(batch.cullBackFaces, bound);
        DrawBatchElements(batch);
    }
    SetCulling(false, bound);
}

}  // namespace engine::render
