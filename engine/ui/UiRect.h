#pragma once
// An axis-aligned rectangle in canvas units, origin bottom left. Widgets never rotate, so this
// is all the geometry the UI needs for layout and hit testing.

#include "engine/core/Math.h"

namespace engine {

struct UiRect {
    Vec2 min;   // bottom-left corner
    Vec2 size;  // width and height; never negative once laid out

    constexpr Vec2 Max() const { return {min.x + size.x, min.y + size.y}; }
    constexpr Vec2 Center() const { return {min.x + size.x * 0.5f, min.y + size.y * 0.5f}; }
    // Edges count as inside, so a tap on the border of two buttons still hits one of them.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace engine
