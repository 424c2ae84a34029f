#pragma once
// A picture that image widgets show: a description asset loaded by the asset database. The
// picture file is optional; a sprite without one is a flat block of its colour, which is all a
// headless run or a placeholder needs. A border marks the edges of the picture that keep
// their size when the picture is stretched (nine-slicing: a frame whose corners stay crisp).

#include <string>

#include "engine/core/Codec.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilderFwd.h"

namespace engine {

// Picture pixels from each edge; [left, bottom, right, top] in files.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;

    bool IsEmpty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

template <>
struct Codec<SpriteBorder> {
    static void Read(const Json& j, SpriteBorder& out, ReadContext& context);
    static void Write(const SpriteBorder& b, Json& out, WriteContext&);
};

struct Sprite {
    std::string name;
    std::string texture;  // PNG path relative to the content folder; empty for a flat colour
    Color color;          // the flat colour, when there is no picture
    Vec2 size;            // natural size in canvas units
    SpriteBorder border;

    static void Reflect(TypeBuilder<Sprite>& type);
};

}  // namespace engine
