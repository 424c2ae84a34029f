/*
 * Turns the bytes of a content file into RGBA pixels through stb_image. The header is parsed first
 * for the dimensions alone, and the full decode runs only once both sides lie in 1..kMaxImageSide.
 * Each refusal puts its reason in `why` and returns nullopt.
 */
#include "engine/render/ImageFile.h"

#include <stb/stb_image.h>

#include <limits>
#include <new>

#include "engine/core/ContentFile.h"

namespace engine::render {

std::optional<RgbaImage> ReadImageFile(const std::filesystem::path& file, std::string& why) {
    const std::optional<std::string> bytes = ReadRegularFile(file, why);
    if (!bytes) return std::nullopt;
    // stb_image takes the length as an int, so a larger size has to stop here, before the cast
    // below.
    if (bytes->size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        why = "the file is too large";
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes->data());
    const int length = static_cast<int>(bytes->size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        why = std::string("not a picture the game reads (") + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    // A GIF's screen may say 7425 x 0: no pixels to draw, and a side to divide by.
    if (width <= 0 || height <= 0) {
        why = "it is " + std::to_string(width) + " x " + std::to_string(height) + " pixels: nothing to draw";
        return std::nullopt;
    }
    if (width > kMaxImageSide || height > kMaxImageSide) {
        why = "it is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
              std::to_string(kMaxImageSide) + " on a side";
        return std::nullopt;
    }
    // The 4 asks for four channels whatever the file holds, so the buffer is at most 8192 * 8192 *
    // 4 = 268,435,456 bytes.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) {
        why = std::string("not a picture the game reads (") + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    RgbaImage image;
    image.width = width;
    image.height = height;
    try {
        image.rgba.assign(pixels,
                          pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    } catch (const std::bad_alloc&) {
        why = "there is not enough memory for its pixels";
    }
    // Runs whether or not the copy succeeded, so the decoded buffer is freed either way. Both
    // sides are positive, so an empty vector can only mean the allocation failed.
    stbi_image_free(pixels);
    if (image.rgba.empty()) return std::nullopt;
    return image;
}

}  // namespace engine::render
