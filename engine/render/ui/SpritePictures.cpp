/*
 * Loads sprite pictures on first request and keeps each for the life of the object, with a shared
 * checkerboard for files that fail. Get looks among the loaded pictures, then the known failures,
 * and reads the disk only when both miss.
 */
#include "engine/render/ui/SpritePictures.h"

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"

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
            // Blocks of 2 by 2 pixels: (0,0) and (2,2) are magenta, (2,0) is black.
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

// The texture path alone is the key; the sprite name serves just the log, so a file shared by
// several sprites is reported under the first that asked.
const UiImage& SpritePictures::Get(const std::string& texture, const std::string& spriteName) {
    if (auto it = loaded_.find(texture); it != loaded_.end()) return *it->second;
    if (failed_.contains(texture)) return *standIn_;

    const std::filesystem::path file = contentDir_ / texture;
    std::string why;
    std::optional<RgbaImage> picture = ReadImageFile(file, why);
    if (!picture) {
        log::Error("UI: picture {} of sprite '{}' could not be read ({}); drawing a stand-in", file.string(),
                   spriteName, why);
        failed_.insert(texture);
        return *standIn_;
    }
    auto image = std::make_unique<UiImage>();
    // Ids are spent on successful reads only.
    image->id = nextId_++;
    image->version = 1;
    image->width = picture->width;
    image->height = picture->height;
    image->rgba = std::move(picture->rgba);
    // The map owns pictures through pointers, so this reference stays valid as more are loaded.
    return *loaded_.emplace(texture, std::move(image)).first->second;
}

}  // namespace engine::render
