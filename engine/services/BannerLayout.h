#pragma once
// Where and how large the banner is, for the UI layer that draws it.

#include <string_view>

#include "engine/core/Math.h"

namespace engine {

enum class BannerSize {
    Standard,   // 320 x 50
    Large,      // 320 x 100
    Rectangle,  // 300 x 250
    Smart,      // the screen's full width, height by screen height
};

enum class BannerPosition { Top, Bottom };

constexpr std::string_view BannerSizeName(BannerSize size) {
    switch (size) {
        case BannerSize::Standard:
            return "standard";
        case BannerSize::Large:
            return "large";
        case BannerSize::Rectangle:
            return "rectangle";
        case BannerSize::Smart:
            return "smart";
    }
    return "unknown";
}

constexpr std::string_view BannerPositionName(BannerPosition position) {
    return position == BannerPosition::Top ? "top" : "bottom";
}

// The banner's extent on a screen of the given size, in that screen's units. A smart banner
// spans the width and grows with the screen's height so it stays readable without eating a
// small screen.
inline Vec2 BannerExtent(BannerSize size, Vec2 screen) {
    switch (size) {
        case BannerSize::Standard:
            return {320, 50};
        case BannerSize::Large:
            return {320, 100};
        case BannerSize::Rectangle:
            return {300, 250};
        case BannerSize::Smart:
            if (screen.y <= 400) return {screen.x, 32};
            if (screen.y <= 720) return {screen.x, 50};
            return {screen.x, 90};
    }
    return {320, 50};
}

}  // namespace engine
