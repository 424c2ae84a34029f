/*
 * Loads material images into GL textures on first request and hands out the same texture for that
 * path afterwards. Get consults the map and falls back to Load, which reads the file and uploads
 * it through UploadTexture, a helper the UI shares. The cache owns the textures it returns.
 */
#include "engine/render/gl/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"

namespace engine::render {

// Leaves the new texture bound to the active unit, replacing what was bound there.
GLuint UploadTexture(const unsigned char* rgba, int width, int height, bool srgb, bool mipmaps) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, width, height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // GL's default minifying filter expects mipmaps; a texture without them would be incomplete
    // and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The mipmap flag also picks the wrapping: mipmapped textures tile, the others clamp so that
    // their edges do not bleed across.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    return texture;
}

TextureCache::TextureCache(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {
    const unsigned char magenta[4] = {255, 0, 255, 255};
    magenta_ = UploadTexture(magenta, 1, 1, true, false);
}

TextureCache::~TextureCache() {
    for (auto& [path, texture] : textures_) {
        // Paths that failed to load share the magenta texture, which is deleted once, after the
        // loop.
        if (texture != magenta_) glDeleteTextures(1, &texture);
    }
    glDeleteTextures(1, &magenta_);
}

GLuint TextureCache::Get(const std::string& path) {
    auto it = textures_.find(path);
    // A failed path is stored as well, so its file is not read again on later draws.
    if (it == textures_.end()) it = textures_.emplace(path, Load(path)).first;
    return it->second;
}

GLuint TextureCache::Load(const std::string& path) {
    const std::filesystem::path file = contentDir_ / path;
    std::string why;
    const std::optional<RgbaImage> image = ReadImageFile(file, why);
    if (!image) {
        log::Error("Texture {} cannot be read ({}); drawn magenta", file.string(), why);
        return magenta_;
    }
    return UploadTexture(image->rgba.data(), image->width, image->height, true, true);
}

}  // namespace engine::render
