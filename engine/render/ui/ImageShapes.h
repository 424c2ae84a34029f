#pragma once
// The shapes of an image widget in window pixels: the whole picture, the picture nine-sliced
// about its border, or the part a fill amount leaves.

#include "engine/render/ui/UiDrawListBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace engine::render {

struct ImageShape {
    const UiImage* picture = nullptr;
    PixelRect rect;
    std::uint32_t rgba = ~0u;
    PixelRect clip;
};

void AddWholeImage(UiDrawListBuilder& out, const ImageShape& shape);

// `border` in window pixels; `uvBorder` the same edges as fractions of the picture.
void AddSlicedImage(UiDrawListBuilder& out, const ImageShape& shape, const SpriteBorder& border,
                    const SpriteBorder& uvBorder);

// `amount` in 0..1.
void AddFilledImage(UiDrawListBuilder& out, const ImageShape& shape, FillMethod method, float amount);

}  // namespace engine::render
