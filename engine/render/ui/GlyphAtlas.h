#pragma once
// The glyphs text is drawn with, rasterised by SDL2_ttf from one font file at each pixel size
// in use and packed into one picture that grows as new characters appear (an accented word,
// a line being typed). Glyphs keep their place in the picture; when it is full it is emptied at
// the start of the next paint and refilled with what is then on screen. When even one paint's
// glyphs do not fit the empty picture, the next paint starts a picture twice the size (up to
// kMaxSize); until then the letters that find no room are left out.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/UiDrawList.h"

namespace engine::render {

struct Glyph {
    float advance = 0;
    // Ink box in pixels: from the pen position rightwards, from the baseline upwards.
    int left = 0, top = 0, width = 0, height = 0;
    int atlasX = 0, atlasY = 0;  // top-left corner in the atlas picture
    bool HasInk() const { return width > 0 && height > 0; }
};

struct FontMetrics {
    int ascent = 0;
    int lineSkip = 0;
};

class GlyphAtlas {
  public:
    // The picture's side. It changes only between paints, so texture coordinates handed out
    // during a paint stay valid to its end.
    static constexpr int kFirstSize = 1024;
    static constexpr int kMaxSize = 4096;
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 256;

    // A font that cannot be opened is logged once; text then draws nothing.
    GlyphAtlas(std::filesystem::path fontFile, std::uint32_t imageId);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Empties a full picture; called before a paint starts using glyph places.
    void BeginPaint();

    // nullptr when the font is missing. `pixelSize` is clamped to the supported range.
    const FontMetrics* Metrics(int pixelSize);
    // The glyph of a code point (the font's replacement glyph for one it lacks); nullptr
    // when the font is missing.
    const Glyph* Find(int pixelSize, char32_t codepoint);
    float Kerning(int pixelSize, char32_t left, char32_t right);

    const UiImage& Picture() const { return picture_; }

  private:
    struct Face;
    Face* FaceFor(int pixelSize);
    Glyph Rasterise(Face& face, char32_t codepoint);
    bool Reserve(int width, int height, int& x, int& y);
    void Empty();

    bool ReadFont();

    std::filesystem::path fontFile_;
    std::string fontBytes_;  // read once; every face of every size is opened from these bytes
    bool ttfStarted_ = false;
    bool reportedMissing_ = false;
    bool full_ = false;
    bool paintStartedEmpty_ = true;
    std::map<int, std::unique_ptr<Face>> faces_;
    UiImage picture_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine::render
