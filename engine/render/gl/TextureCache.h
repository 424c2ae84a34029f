#pragma once
// Material textures: PNG files (through stb_image) uploaded once as sRGB textures with
// mipmaps. A file that is missing or broken logs its path once and samples as magenta.

#include "engine/render/gl/GlApi.h"

#include <filesystem>
#include <string>
#include <unordered_map>

namespace engine::render {

class TextureCache {
  public:
    explicit TextureCache(std::filesystem::path contentDir);
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // `path` relative to the content folder.
    GLuint Get(const std::string& path);

  private:
    GLuint Load(const std::string& path);

    std::filesystem::path contentDir_;
    GLuint magenta_ = 0;
    std::unordered_map<std::string, GLuint> textures_;
};

// A texture of `width` x `height` RGBA8 pixels, top row first.
GLuint UploadTexture(const unsigned char* rgba, int width, int height, bool srgb, bool mipmaps);

}  // namespace engine::render
