/*
 * Breaks a label's text into lines, places the block in its rectangle and appends a quad for each
 * glyph that has ink. AddText strips the colour tags first, so that breaking and drawing index the
 * same tag-free text and its matching colours. LineBreaker measures with the advances and kerning
 * that the drawing loop adds to its pen, so a line is drawn as wide as it was measured. Measuring
 * already asks the atlas for the glyphs, and the drawing loop then finds them cached.
 */
#include "engine/render/ui/TextShapes.h"

#include <cmath>
#include <vector>

#include "engine/render/ui/ColorTags.h"
#include "engine/render/ui/Utf8.h"

namespace engine::render {
namespace {

struct Line {
    std::size_t begin = 0, end = 0;  // code points [begin, end)
    float width = 0;                 // without trailing spaces
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Fills lines greedily, one code point at a time. It keeps a reference to the text, which must
// outlive it.
class LineBreaker {
  public:
    LineBreaker(GlyphAtlas& atlas, int pixelSize, const std::u32string& text)
        : atlas_(atlas), size_(pixelSize), text_(text) {}

    // The pen's move over code point i on a line that starts at `begin`.
    float Advance(std::size_t i, std::size_t begin) {
        const Glyph* g = atlas_.Find(size_, text_[i]);
        // The first code point of a line is not kerned against the one before it, which sits on
        // another line or was skipped. The drawing loop follows the same rule.
        float kern = i > begin ? atlas_.Kerning(size_, text_[i - 1], text_[i]) : 0.0f;
        return (g ? g->advance : 0.0f) + kern;
    }

    float Width(std::size_t begin, std::size_t end) {
        // Trailing spaces are left out so they do not push centred or right-aligned text to the
        // left; a line of spaces alone has width 0.
        while (end > begin && IsSpace(text_[end - 1]))
            --end;
        float width = 0;
        for (std::size_t i = begin; i < end; ++i)
            width += Advance(i, begin);
        return width;
    }

    std::vector<Line> Break(float maxWidth, bool wrap) {
        std::vector<Line> lines;
        std::size_t begin = 0;
        while (begin <= text_.size()) {
            std::size_t end = begin;
            std::size_t lastSpace = std::u32string::npos;
            float width = 0;
            while (end < text_.size() && text_[end] != U'\n') {
                float next = width + Advance(end, begin);
                // Spaces may hang over the edge, since they are not counted in the line's width.
                // Requiring end > begin puts at least one code point on a line, so a rectangle
                // narrower than a letter cannot stall the loop.
                if (wrap && next > maxWidth && !IsSpace(text_[end]) && end > begin) {
                    // Goes back to the last space, or breaks inside the word if the line has none.
                    // With "ab cd", 10 pixels a character and a width of 35, c would reach 40, so
                    // the line ends at index 2 and the next starts at 3.
                    if (lastSpace != std::u32string::npos) end = lastSpace;
                    break;
                }
                if (IsSpace(text_[end])) lastSpace = end;
                width = next;
                ++end;
            }
            lines.push_back({begin, end, Width(begin, end)});
            if (end >= text_.size()) break;
            // Skip the break itself: the line break, or the spaces the line was broken at.
            begin = end;
            if (text_[begin] == U'\n') {
                ++begin;
                if (begin == text_.size()) lines.push_back({begin, begin, 0});
                continue;
            }
            // Skipping the whole run of spaces keeps a wrapped line from starting with an indent.
            // After a break inside a word there is nothing to skip.
            while (begin < text_.size() && IsSpace(text_[begin]))
                ++begin;
            if (begin == text_.size()) break;
        }
        return lines;
    }

  private:
    GlyphAtlas& atlas_;
    int size_;
    const std::u32string& text_;
};

float HorizontalShare(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return 0;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return 1;
        default:
            return 0.5f;
    }
}

// 0 puts the block at the rectangle's top, 1 at its bottom.
float VerticalShare(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return 0;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return 1;
        default:
            return 0.5f;
    }
}

}  // namespace

void AddText(UiDrawListBuilder& out, GlyphAtlas& atlas, const TextShape& shape) {
    // Tags multiply the label's alpha, so a label with alpha 0 cannot be made visible by one and
    // can be skipped whole.
    if (shape.text.empty() || (shape.rgba >> 24) == 0) return;
    const FontMetrics* metrics = atlas.Metrics(shape.pixelSize);
    if (!metrics) return;
    const TintedText tinted = ApplyColorTags(DecodeUtf8(shape.text), shape.rgba);
    const std::u32string& text = tinted.text;
    LineBreaker breaker(atlas, shape.pixelSize, text);
    std::vector<Line> lines = breaker.Break(shape.rect.Width(), shape.wrap);

    float blockHeight = static_cast<float>(metrics->lineSkip) * static_cast<float>(lines.size());
    // The y axis points up and top is the block's upper edge. In a rectangle from 0 to 100, a
    // block 40 high at share 0.5 gets 100 - 60 * 0.5 = 70 and reaches down to 30. A block taller
    // than the rectangle makes the difference negative and, when centred, overflows equally at
    // both ends.
    float top = shape.rect.y1 - (shape.rect.Height() - blockHeight) * VerticalShare(shape.alignment);
    const UiImage& picture = atlas.Picture();
    // These can be computed once, because glyphs added while drawing change the picture's pixels
    // but not its size.
    float du = 1.0f / static_cast<float>(picture.width), dv = 1.0f / static_cast<float>(picture.height);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        // Whole pixels, so glyphs land on the pixel grid they were rasterised for.
        float baseline = std::round(top - static_cast<float>(metrics->ascent) -
                                    static_cast<float>(metrics->lineSkip) * static_cast<float>(n));
        float pen =
            std::round(shape.rect.x0 + (shape.rect.Width() - line.width) * HorizontalShare(shape.alignment));
        for (std::size_t i = line.begin; i < line.end; ++i) {
            // Kerning is added before the quad is placed, as it shifts this glyph and not only the
            // ones after it.
            if (i > line.begin) pen += atlas.Kerning(shape.pixelSize, text[i - 1], text[i]);
            const Glyph* glyph = atlas.Find(shape.pixelSize, text[i]);
            if (!glyph) continue;
            if (glyph->HasInk()) {
                PixelRect quad{pen + static_cast<float>(glyph->left),
                               baseline + static_cast<float>(glyph->top - glyph->height),
                               pen + static_cast<float>(glyph->left + glyph->width),
                               baseline + static_cast<float>(glyph->top)};
                // Atlas rows count downwards from the top, so atlasY is the glyph's upper edge and
                // becomes v0.
                UvRect uv{static_cast<float>(glyph->atlasX) * du, static_cast<float>(glyph->atlasY) * dv,
                          static_cast<float>(glyph->atlasX + glyph->width) * du,
                          static_cast<float>(glyph->atlasY + glyph->height) * dv};
                out.AddQuad(picture, quad, uv, tinted.rgba[i], shape.clip);
            }
            // Outside the ink test, so that spaces and glyphs left out of the atlas still take up
            // their width.
            pen += glyph->advance;
        }
    }
}

}  // namespace engine::render
