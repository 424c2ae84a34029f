#include "engine/core/Screen.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void Screen::SetSize(Vec2 pixels) {
    if (!(pixels.x > 0 && pixels.y > 0) || !std::isfinite(pixels.x) || !std::isfinite(pixels.y)) {
        log::Error("Canvas: screen size {}x{} is not positive; keeping {}x{}", pixels.x, pixels.y, size_.x,
                   size_.y);
        return;
    }
    size_ = pixels;
}

Vec2 Screen::WindowPixelsToPointer(Vec2 pixels) const {
    return {pixels.x * kPointerSpace.x / size_.x, (size_.y - pixels.y) * kPointerSpace.y / size_.y};
}

}  // namespace engine
