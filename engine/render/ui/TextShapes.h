#pragma once
// Lays text out in a rectangle and appends a quad per glyph: lines break at line breaks and,
// when wrapping, at the last space that keeps a line inside the rectangle's width (a word
// longer than the whole width breaks between its letters); the block of lines sits in the
// rectangle as the alignment says. Text that does not fit in height overflows, as on the
// designer's screen. Colour tags in the text colour its words (ColorTags.h).

#include <string_view>

#include "engine/render/ui/GlyphAtlas.h"
#include "engine/render/ui/UiDrawListBuilder.h"
#include "engine/ui/TextGraphic.h"

namespace engine::render {

struct TextShape {
    std::string_view text;  // UTF-8
    int pixelSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    PixelRect rect;
    std::uint32_t rgba = ~0u;
    PixelRect clip;
};

void AddText(UiDrawListBuilder& out, GlyphAtlas& atlas, const TextShape& shape);

}  // namespace engine::render
