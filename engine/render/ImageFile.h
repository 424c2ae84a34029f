#pragma once
// Pictures read from content files into RGBA pixels, for textures and sprites alike. Only a
// regular file is read, and a picture whose stated size is beyond any the game draws is refused
// before its pixels are allocated: a small file cannot claim gigabytes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::render {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel
};

// The largest side of a picture the game reads.
inline constexpr int kMaxImageSide = 8192;

// The picture, or nullopt with `why` set to the reason ("it is a pipe, not a file", "not a
// picture the game reads (...)", "it is 9000 x 9000 pixels, more than 8192 on a side", "it is
// 7425 x 0 pixels: nothing to draw").
std::optional<RgbaImage> ReadImageFile(const std::filesystem::path& file, std::string& why);

}  // namespace engine::render
