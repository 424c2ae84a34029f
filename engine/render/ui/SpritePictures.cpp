/*
 * Reads sprite pictures on first request and hands out references to the cached copies. Get tries
 * the loaded pictures, then the names that failed, and only then the file. Both are keyed by the
 * texture path alone; the sprite's name serves only the log. Entries are not removed, so the
 * references last as long as this object.
 */
#include "engine/render/ui/SpritePictures.h"

#include <stb/stb_image.h>

#include "engine/core/Log.h"

namespace engine::render {
namespace {

std::unique_ptr<UiImage> Checkerboard(std::uint32_t id) {
    constexpr int kSide = 8;
    auto image = std::make_unique<UiImage>();
    image->id = id;
    image->version = 1;
    image->width = image->height = kSide;
    image->rgba.resize(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Halving the coordinates makes blocks of 2 by 2 pixels: (1, 1) gives 0 + 0, even and
            // magenta; (2, 1) gives 1 + 0, odd and black.
            bool magenta = ((x / 2) + (y / 2)) % 2 == 0;
            std::uint8_t* p = &image->rgba[(y * kSide + x) * 4];
            p[0] = magenta ? 255 : 0, p[1] = 0, p[2] = magenta ? 255 : 0, p[3] = 255;
        }
    }
    return image;
}

}  // namespace

SpritePictures::SpritePictures(std::filesystem::path contentDir, std::uint32_t firstId)
    : contentDir_(std::move(contentDir)), nextId_(firstId + 1), standIn_(Checkerboard(firstId)) {}

const UiImage& SpritePictures::Get(const std::string& texture, const std::string& spriteName) {
    if (auto it = loaded_.find(texture); it != loaded_.end()) return *it->second;
    if (failed_.contains(texture)) return *standIn_;

    std::filesystem::path file = contentDir_ / texture;
    int width = 0, height = 0, channels = 0;
    // The final 4 makes the decoder return RGBA whatever the file holds, which the copy of width *
    // height * 4 bytes below relies on.
    stbi_uc* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        log::Error("UI: picture {} of sprite '{}' could not be read ({}); drawing a stand-in", file.string(),
                   spriteName, stbi_failure_reason() ? stbi_failure_reason() : "unknown reason");
        failed_.insert(texture);
        return *standIn_;
    }
    auto image = std::make_unique<UiImage>();
    // An id is taken only once decoding has worked, so failed files use none up.
    image->id = nextId_++;
    image->version = 1;
    image->width = width;
    image->height = height;
    image->rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return *loaded_.emplace(texture, std::move(image)).first->second;
}

}  // namespace engine::render
