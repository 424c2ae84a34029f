/*
 * Holds the screen's size and edge insets, refusing or zeroing bad values on the way in, and
 * converts window pixels using the stored size, which stays positive and finite.
 */
#include "engine/core/Screen.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

float NonNegative(float v) {
    return std::isfinite(v) && v > 0 ? v : 0.0f;
}

}  // namespace

void Screen::SetSize(Vec2 pixels) {
    // The negated test also catches NaN; infinity needs the finite checks.
    if (!(pixels.x > 0 && pixels.y > 0) || !std::isfinite(pixels.x) || !std::isfinite(pixels.y)) {
        log::Error("Canvas: screen size {}x{} is not positive; keeping {}x{}", pixels.x, pixels.y, size_.x,
                   size_.y);
        return;
    }
    size_ = pixels;
}

void Screen::SetSafeAreaInsets(ScreenInsets insets) {
    ScreenInsets clean{NonNegative(insets.left), NonNegative(insets.bottom), NonNegative(insets.right),
                       NonNegative(insets.top)};
    // Measured against the current size, so the size has to be set first; on refusal the previous
    // insets stay.
    if (clean.left + clean.right >= size_.x || clean.bottom + clean.top >= size_.y) {
        log::Error("Canvas: safe-area insets {},{},{},{} leave no room on a {}x{} screen; ignored",
                   clean.left, clean.bottom, clean.right, clean.top, size_.x, size_.y);
        return;
    }
    safeArea_ = clean;
}

void Screen::SetOverlayInsets(ScreenInsets insets) {
    overlay_ = {NonNegative(insets.left), NonNegative(insets.bottom), NonNegative(insets.right),
                NonNegative(insets.top)};
}

Vec2 Screen::WindowPixelsToPointer(Vec2 pixels) const {
    // Flips y, then scales: on a 960x540 screen, pixel (240, 135) becomes (480, 810).
    return {pixels.x * kPointerSpace.x / size_.x, (size_.y - pixels.y) * kPointerSpace.y / size_.y};
}

}  // namespace engine
