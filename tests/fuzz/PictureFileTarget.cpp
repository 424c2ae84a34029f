// A picture file read the way textures and sprites are read. What reads must be as many pixels
// as it says, within the largest side the game draws.
#include <cstdlib>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "engine/render/ImageFile.h"
#include "tests/support/TempDir.h"

namespace fuzz {

int PictureFile(const std::uint8_t* data, std::size_t size) {
    static const test_support::TempDir folder("fuzz-picture");
    const std::filesystem::path file = folder / "Fuzz.png";
    WriteInput(file, data, size);
    std::string why;
    if (auto image = engine::render::ReadImageFile(file, why)) {
        if (image->width <= 0 || image->height <= 0) std::abort();
        if (image->width > engine::render::kMaxImageSide || image->height > engine::render::kMaxImageSide)
            std::abort();
        if (image->rgba.size() != static_cast<std::size_t>(image->width) * image->height * 4) std::abort();
    }
    return 0;
}

}  // namespace fuzz
