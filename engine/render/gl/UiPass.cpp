/*
 * Draws UI triangle lists in two ways: over the whole window, or as panels standing in the level.
 * Both set their blend and depth state, send the list's vertices and indices with Upload, set the
 * transform and issue the commands one by one through DrawCommand, which asks TextureFor for the
 * picture. Upload comes before the transform because it puts the program in use. Draw binds the
 * window's framebuffer and viewport itself, while DrawInWorld draws into whatever is bound. One
 * vertex array, its two buffers and the picture cache serve both.
 */
#include "engine/render/gl/UiPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/gl/ShaderSources.h"
#include "engine/render/gl/TextureCache.h"

namespace engine::render {

UiPass::UiPass() {
    std::string error;
    ready_ = program_.Build(shaders::kUiVertex, shaders::kUiFragment, error);
    if (!ready_) log::Error("UI shader failed: {}", error);
    transform_ = program_.Location("uTransform");
    program_.Use();
    glUniform1i(program_.Location("uImage"), 0);  // pictures are always bound to unit 0
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    // The index buffer binding is stored in the vertex array, so it has to happen while that array
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised: a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
    glBindVertexArray(0);
    const unsigned char white[4] = {255, 255, 255, 255};
    // Stands in wherever a command has no usable picture, leaving the plain vertex colour.
    white_ = UploadTexture(white, 1, 1, false, false);
}

UiPass::~UiPass() {
    for (auto& [id, picture] : pictures_)
        glDeleteTextures(1, &picture.texture);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
    glDeleteVertexArrays(1, &vertexArray_);
}

// Image 0 means no picture. One carried by the list is uploaded when new or when its version
// changed; one absent from the list keeps the texture from its last upload, or is white if it
// never had one.
GLuint UiPass::TextureFor(std::uint32_t imageId, const UiDrawList& list) {
    if (imageId == 0) return white_;
    auto image = std::find_if(list.images.begin(), list.images.end(),
                              [imageId](const UiImage* i) { return i && i->id == imageId; });
    if (image == list.images.end()) {
        auto known = pictures_.find(imageId);
        return known == pictures_.end() ? white_ : known->second.texture;
    }
    const UiImage& picture = **image;
    Picture& cached = pictures_[imageId];
    // The upload reads width * height * 4 bytes, so a shorter buffer would be read past its end; a
    // 2x2 picture must hold exactly 16.
    const bool valid = picture.width > 0 && picture.height > 0 &&
                       picture.rgba.size() == static_cast<std::size_t>(picture.width) * picture.height * 4;
    if (cached.texture && cached.version == picture.version) return cached.texture;
    // A new version gets a new texture, so the old one goes first or it would leak.
    if (cached.texture) glDeleteTextures(1, &cached.texture);
    cached.texture =
        valid ? UploadTexture(picture.rgba.data(), picture.width, picture.height, false, false) : 0;
    cached.version = picture.version;
    if (!valid)
        log::Error("UI picture {} has {} bytes for {}x{} pixels; drawn plain", imageId, picture.rgba.size(),
                   picture.width, picture.height);
    return cached.texture ? cached.texture : white_;
}

void UiPass::Upload(const UiDrawList& list) {
    program_.Use();
    glActiveTexture(GL_TEXTURE0);
    // Bound ahead of the index buffer, which would otherwise attach to whichever vertex array was
    // current.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)), list.indices.data(),
                 GL_STREAM_DRAW);
}

void UiPass::DrawCommand(const UiDrawCommand& command, const UiDrawList& list) {
    // TextureFor may upload, and so bind, a texture of its own; binding its result afterwards
    // makes the right one current either way.
    glBindTexture(GL_TEXTURE_2D, TextureFor(command.imageId, list));
    // GL takes the start as a byte offset into the index buffer: firstIndex 6 becomes 24.
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<std::size_t>(command.firstIndex) * sizeof(std::uint32_t)));
}

void UiPass::Draw(const UiDrawList& list, int windowWidth, int windowHeight) {
    if (!ready_ || list.commands.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the
    // colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    Upload(list);
    const Mat4 window = Mat4::Orthographic(0.0f, static_cast<float>(windowWidth), 0.0f,
                                           static_cast<float>(windowHeight), -1.0f, 1.0f);
    glUniformMatrix4fv(transform_, 1, GL_FALSE, window.Data());
    for (const UiDrawCommand& command : list.commands) {
        // An index range beyond the uploaded buffer must not reach GL, so such a command is
        // dropped and the rest still draw.
        if (command.indexCount == 0 || command.firstIndex + command.indexCount > list.indices.size())
            continue;
        // Rounded outwards so that partly covered edge pixels stay: x 10.4 with width 20.3 ends at
        // 30.7, giving start 10 and width 31 - 10 = 21.
        const auto x = static_cast<GLint>(std::floor(command.clip.x));
        const auto y = static_cast<GLint>(std::floor(command.clip.y));
        const auto w = static_cast<GLsizei>(std::ceil(command.clip.x + command.clip.width)) - x;
        const auto h = static_cast<GLsizei>(std::ceil(command.clip.y + command.clip.height)) - y;
        // An empty clip shows nothing, and GL rejects a negative scissor size.
        if (w <= 0 || h <= 0) continue;
        glScissor(x, y, w, h);
        DrawCommand(command, list);
    }
    // glClear obeys the scissor, so left on it would confine later clears to the last clip.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void UiPass::DrawInWorld(const WorldUiDrawList& panels, const Mat4& viewProjection) {
    const UiDrawList& list = panels.list;
    if (!ready_ || panels.panels.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Panels are hidden by nearer surfaces but write no depth, so commands lying in the same plane
    // layer in list order.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);  // a panel seen from behind shows its back, mirrored
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Upload(list);
    for (const WorldUiPanel& panel : panels.panels) {
        // The model matrix applies first, taking canvas units into the level, then the camera's.
        const Mat4 transform = viewProjection * panel.model;
        glUniformMatrix4fv(transform_, 1, GL_FALSE, transform.Data());
        // Cut to the commands that exist: first 4 and count 3 in a list of 6 draws 4 and 5. A
        // first command past the end draws nothing.
        const std::size_t end =
            std::min<std::size_t>(panel.firstCommand + panel.commandCount, list.commands.size());
        for (std::size_t i = panel.firstCommand; i < end; ++i) {
            const UiDrawCommand& command = list.commands[i];
            if (command.indexCount == 0 || command.firstIndex + command.indexCount > list.indices.size())
                continue;
            DrawCommand(command, list);
        }
    }
    // Later passes, and any depth clear, need depth writes on again.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine::render
