#include "engine/render/gl/Screenshot.h"

#include <stb/stb_image_write.h>

#include "engine/render/gl/GlApi.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/WholeFileWrite.h"

namespace engine::render {

bool WriteFramebufferPng(const std::filesystem::path& file, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "nothing has been drawn yet";
        return false;
    }
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> pixels(rowBytes * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom-up; a PNG's top-down.
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[static_cast<std::size_t>(y) * rowBytes],
                    &pixels[static_cast<std::size_t>(height - 1 - y) * rowBytes], rowBytes);
    for (std::size_t i = 3; i < flipped.size(); i += 4)
        flipped[i] = 255;  // the window is opaque whatever alpha the blending left
    // Encoded in memory and written by the engine, so a write the disk refuses is an error.
    std::vector<std::uint8_t> png;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    std::string why;
    if (!stbi_write_png_to_func(append, &png, width, height, 4, flipped.data(), static_cast<int>(rowBytes)) ||
        !WriteWholeFile(file, png, why)) {
        error =
            "cannot write " + file.string() + ": " + (why.empty() ? "the picture cannot be encoded" : why);
        return false;
    }
    return true;
}

}  // namespace engine::render
