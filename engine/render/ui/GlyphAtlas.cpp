/*
 * Turns characters into small coverage bitmaps on demand and packs them into one white RGBA
 * picture. A lookup picks or opens the face for a pixel size, then the cached glyph, and a miss
 * rasterises the glyph, reserves a spot on the current shelf and copies its alpha there.
 * BeginPaint has to run before a paint's lookups, because it may empty or enlarge the picture,
 * which voids the glyph pointers and atlas places handed out earlier. Faces stay open through that
 * and just lose their cached glyphs.
 */
#include "engine/render/ui/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"
#include "engine/render/ui/Utf8.h"

namespace engine::render {
namespace {

constexpr int kPadding = 1;  // empty pixels between glyphs, so filtering never bleeds

}  // namespace

// One opened font size with its glyph cache. SDL_ttf keeps reading from fontBytes_ while the font
// is open, so those bytes must outlive the face.
struct GlyphAtlas::Face {
    TTF_Font* font = nullptr;
    FontMetrics metrics;
    std::unordered_map<char32_t, Glyph> glyphs;

    ~Face() {
        if (font) TTF_CloseFont(font);
    }
};

GlyphAtlas::GlyphAtlas(std::filesystem::path fontFile, std::uint32_t imageId)
    : fontFile_(std::move(fontFile)) {
    picture_.id = imageId;
    picture_.width = kFirstSize;
    picture_.height = kFirstSize;
    Empty();
    ttfStarted_ = TTF_Init() == 0;
    if (!ttfStarted_) log::Error("UI text: the font library did not start: {}", TTF_GetError());
}

GlyphAtlas::~GlyphAtlas() {
    // Faces close their fonts here, as TTF_CloseFont must not run after TTF_Quit.
    faces_.clear();
    if (ttfStarted_) TTF_Quit();
}

void GlyphAtlas::Empty() {
    for (auto& [size, face] : faces_)
        face->glyphs.clear();
    // White everywhere, so only coverage (alpha) varies and filtered edges keep their colour.
    picture_.rgba.assign(static_cast<std::size_t>(picture_.width) * picture_.height * 4, 0);
    for (std::size_t i = 0; i < picture_.rgba.size(); i += 4)
        picture_.rgba[i] = picture_.rgba[i + 1] = picture_.rgba[i + 2] = 255;
    // A new version makes the renderer upload the picture again under the same id.
    ++picture_.version;
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    full_ = false;
}

void GlyphAtlas::BeginPaint() {
    // A paint that began with leftovers and overflowed gets a cleared picture of the same size
    // first. If that one overflows as well, the side doubles: 1024, 2048, then 4096, where it is
    // merely emptied.
    if (full_) {
        // The last paint overflowed a picture it had to itself: it needs a bigger one.
        if (paintStartedEmpty_ && picture_.width < kMaxSize) {
            picture_.width *= 2;
            picture_.height *= 2;
        }
        Empty();
    }
    paintStartedEmpty_ = shelfX_ == 0 && shelfY_ == 0;
}

GlyphAtlas::Face* GlyphAtlas::FaceFor(int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    if (auto it = faces_.find(pixelSize); it != faces_.end()) return it->second.get();
    // One failure sets reportedMissing_ and no further size is opened, which keeps the log to a
    // single line. Sizes opened before are found above and keep working.
    if (!ttfStarted_ || reportedMissing_ || !ReadFont()) return nullptr;
    // The 1 hands the memory stream to SDL_ttf, which frees it with the font; the bytes themselves
    // stay ours.
    TTF_Font* font = TTF_OpenFontRW(
        SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size())), 1, pixelSize);
    if (!font) {
        reportedMissing_ = true;
        log::Error("UI text: font {} could not be opened ({}); text is not drawn", fontFile_.string(),
                   TTF_GetError());
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    face->font = font;
    face->metrics = {TTF_FontAscent(font), TTF_FontLineSkip(font)};
    return faces_.emplace(pixelSize, std::move(face)).first->second.get();
}

// The font is read whole, and only from a regular file: a pipe or a folder in its place is
// refused at once instead of hanging the first frame that draws text.
bool GlyphAtlas::ReadFont() {
    if (!fontBytes_.empty()) return true;
    std::string why;
    std::optional<std::string> bytes = ReadRegularFile(fontFile_, why);
    // Empty fontBytes_ means "not read yet", so an empty file has to count as a failure or it
    // would be read again for each new size.
    if (bytes && bytes->empty()) why = "the file is empty";
    if (!bytes || bytes->empty()) {
        reportedMissing_ = true;
        log::Error("UI text: font {} could not be opened ({}); text is not drawn", fontFile_.string(), why);
        return false;
    }
    fontBytes_ = std::move(*bytes);
    return true;
}

const FontMetrics* GlyphAtlas::Metrics(int pixelSize) {
    Face* face = FaceFor(pixelSize);
    return face ? &face->metrics : nullptr;
}

const Glyph* GlyphAtlas::Find(int pixelSize, char32_t codepoint) {
    Face* face = FaceFor(pixelSize);
    if (!face) return nullptr;
    // Characters the font lacks share one cache entry, that of the replacement character.
    if (!TTF_GlyphIsProvided32(face->font, codepoint)) codepoint = kReplacementCharacter;
    auto it = face->glyphs.find(codepoint);
    // A glyph that failed or found no room is cached too, without ink, and is not retried until
    // the picture is emptied. Map nodes do not move, so the returned pointer survives later
    // insertions.
    if (it == face->glyphs.end()) it = face->glyphs.emplace(codepoint, Rasterise(*face, codepoint)).first;
    return &it->second;
}

float GlyphAtlas::Kerning(int pixelSize, char32_t left, char32_t right) {
    Face* face = FaceFor(pixelSize);
    return face ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face->font, left, right)) : 0.0f;
}

// Fills shelves left to right, each as tall as its tallest glyph plus padding. With a tallest
// glyph of 20 on the first shelf, the next one starts at y = 21. x and y are written only on
// success.
bool GlyphAtlas::Reserve(int width, int height, int& x, int& y) {
    if (width + kPadding > picture_.width) return false;
    if (shelfX_ + width + kPadding > picture_.width) {
        shelfY_ += shelfHeight_;
        shelfX_ = shelfHeight_ = 0;
    }
    if (shelfY_ + height + kPadding > picture_.height) {
        // Noted for the next BeginPaint. Nothing is moved now, since places given out in this
        // paint are still in use.
        full_ = true;
        return false;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height + kPadding);
    return true;
}

Glyph GlyphAtlas::Rasterise(Face& face, char32_t codepoint) {
    Glyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face.font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return glyph;
    // Set before rendering, so a glyph without ink, such as a space, or one left out for lack of
    // room still moves the pen.
    glyph.advance = static_cast<float>(advance);
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face.font, codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return glyph;
    // RGBA32 fixes the byte order in memory, so alpha is the fourth byte on any platform.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return glyph;

    // The ink of the rendered cell: the rows and columns with any coverage.
    auto alphaAt = [&](int x, int y) {
        return static_cast<const std::uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
    };
    // Starts inverted: if no pixel has coverage, x1 stays -1, below x0, and nothing is reserved.
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    int atlasX = 0, atlasY = 0;
    if (x1 >= x0 && Reserve(x1 - x0 + 1, y1 - y0 + 1, atlasX, atlasY)) {
        glyph.width = x1 - x0 + 1;
        glyph.height = y1 - y0 + 1;
        glyph.atlasX = atlasX;
        glyph.atlasY = atlasY;
        // The cell's top row is the font's ascent above the baseline.
        glyph.top = face.metrics.ascent - y0;
        // The cell starts at the pen, or at minX when ink reaches left of it. With minX = -2 and
        // x0 = 0 the result is -2; with minX = 3 and x0 = 3 it is 3.
        glyph.left = std::min(minX, 0) + x0;
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                std::size_t at = (static_cast<std::size_t>(atlasY + y) * picture_.width + atlasX + x) * 4;
                picture_.rgba[at + 3] = alphaAt(x0 + x, y0 + y);
            }
        }
        ++picture_.version;
    }
    SDL_FreeSurface(rgba);
    return glyph;
}

}  // namespace engine::render
