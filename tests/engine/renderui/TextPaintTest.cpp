// Text as glyph quads: UTF-8 with accents, wrapping inside the rectangle, alignment, and a
// font that cannot be opened.

#include <sys/stat.h>

#include "PainterTestSupport.h"
#include "engine/render/ui/Utf8.h"
#include "engine/ui/Label.h"
#include "engine/ui/StyledLabel.h"
#include "tests/support/TempDir.h"

namespace engine::render::painttest {
namespace {

constexpr std::uint32_t kInk = Rgba(255, 255, 255);

TEST(Utf8, DecodesEachSequenceLengthAndReplacesWhatIsBroken) {
    struct Case {
        const char* text;
        std::u32string expected;
    };
    const Case cases[] = {
        {"Play", U"Play"},
        {"d\xC3\xA9j\xC3\xA0", U"d\u00E9j\u00E0"},  // déjà
        {"\xE2\x82\xAC", U"\u20AC"},                // euro sign
        {"\xF0\x9F\x99\x82", U"\U0001F642"},        // four bytes
        {"a\xFF"
         "b",
         U"a\uFFFDb"},                // not a lead byte
        {"\xC3", U"\uFFFD"},          // cut short
        {"\xC0\xAF", U"\uFFFD"},      // overlong form
        {"\xED\xA0\x80", U"\uFFFD"},  // a surrogate
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.text;
}

class TextPaintTest : public PainterTest {
  protected:
    Label& MakeLabel(SceneObject& parent, Vec2 min, Vec2 size, const std::string& text) {
        Label* label = MakeRect("Label", parent, min, size).AddComponent<Label>();
        label->text = text;
        label->fontSize = 40;
        label->color = {1, 1, 1, 1};
        return *label;
    }
    // Lines of glyph quads: glyph centres sorted by height, a new line wherever two lie
    // further apart than any two letters of one line do (lines are a line skip, ~47 px, apart).
    static std::size_t LineCount(const Triangles& glyphs) {
        std::vector<float> centres;
        for (std::size_t i = 0; i + 5 < glyphs.corners.size(); i += 6) {
            float lo = glyphs.corners[i].y, hi = lo;
            for (std::size_t k = i; k < i + 6; ++k)
                lo = std::min(lo, glyphs.corners[k].y), hi = std::max(hi, glyphs.corners[k].y);
            centres.push_back((lo + hi) / 2);
        }
        std::sort(centres.begin(), centres.end());
        std::size_t lines = centres.empty() ? 0 : 1;
        for (std::size_t i = 1; i < centres.size(); ++i)
            lines += centres[i] - centres[i - 1] > 20 ? 1 : 0;
        return lines;
    }
};

TEST_F(TextPaintTest, EveryLetterOfAnAccentedLineIsDrawnFromTheFontAtlas) {
    SceneObject& canvas = MakeCanvas("Canvas");
    MakeLabel(canvas, {0, 0}, {1200, 100}, "Ça déjà vu, Grimble");
    const UiDrawList& list = Paint();
    Triangles glyphs = TrianglesOf(list, kInk);
    // 19 code points, 3 of them spaces: a quad (two triangles) for each letter and the comma.
    EXPECT_EQ(glyphs.Count(), 16u * 2);
    ASSERT_FALSE(glyphs.imageIds.empty());
    EXPECT_EQ(glyphs.imageIds[0], UiPainter::kGlyphAtlasId);
    const UiImage* atlas = nullptr;
    for (const UiImage* picture : list.images) {
        if (picture->id == UiPainter::kGlyphAtlasId) atlas = picture;
    }
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->rgba.size(), static_cast<std::size_t>(atlas->width) * atlas->height * 4);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TextPaintTest, ColourTagsTintTheirWordsAndWhatIsNoTagIsText) {
    struct Case {
        const char* text;
        std::size_t white, green, halfRed;  // letters drawn in each colour; a tag inside a tag
                                            // tints over the label's colour, not the outer tag's
    };
    const Case cases[] = {
        {"<color=#20FF00>You</color> win", 3, 3, 0},
        {"<color=#20ff00>a<color=#FF000080>b</color>c</color>d", 1, 2, 1},  // nested, lower-case hex
        {"<color=#20FF00>open", 0, 4, 0},                                   // never closed: to the end
        {"a</color>b", 10, 0, 0},                                           // a close without an open
        {"<color=#2OFF00>x", 16, 0, 0},                                     // not hex: all text
        {"<color=#20FF0>x", 15, 0, 0},                                      // five digits: all text
    };
    SceneObject& canvas = MakeCanvas("Canvas");
    Label& label = MakeLabel(canvas, {0, 0}, {1800, 100}, "");
    for (const Case& c : cases) {
        label.text = c.text;
        const UiDrawList& list = Paint();
        EXPECT_EQ(TrianglesOf(list, kInk).Count(), c.white * 2) << c.text;
        EXPECT_EQ(TrianglesOf(list, Rgba(0x20, 0xFF, 0x00)).Count(), c.green * 2) << c.text;
        EXPECT_EQ(TrianglesOf(list, Rgba(0xFF, 0, 0, 0x80)).Count(), c.halfRed * 2) << c.text;
    }
}

// One glyph quad: where it is drawn and the part of the atlas it shows.
struct GlyphQuad {
    Bounds at;
    float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
    float vAtTop = 0;  // v of the quad's upper corners
};

std::vector<GlyphQuad> GlyphQuads(const Triangles& glyphs) {
    std::vector<GlyphQuad> quads;
    for (std::size_t i = 0; i + 5 < glyphs.corners.size(); i += 6) {
        GlyphQuad q;
        for (std::size_t k = i; k < i + 6; ++k) {
            const UiVertex& c = glyphs.corners[k];
            q.at.x0 = std::min(q.at.x0, c.x), q.at.y0 = std::min(q.at.y0, c.y);
            q.at.x1 = std::max(q.at.x1, c.x), q.at.y1 = std::max(q.at.y1, c.y);
            q.u0 = std::min(q.u0, c.u), q.v0 = std::min(q.v0, c.v);
            q.u1 = std::max(q.u1, c.u), q.v1 = std::max(q.v1, c.v);
        }
        for (std::size_t k = i; k < i + 6; ++k) {
            if (glyphs.corners[k].y == q.at.y1) q.vAtTop = glyphs.corners[k].v;
        }
        quads.push_back(q);
    }
    std::sort(quads.begin(), quads.end(),
              [](const GlyphQuad& a, const GlyphQuad& b) { return a.at.x0 < b.at.x0; });
    return quads;
}

const UiImage* AtlasOf(const UiDrawList& list) {
    for (const UiImage* picture : list.images) {
        if (picture->id == UiPainter::kGlyphAtlasId) return picture;
    }
    return nullptr;
}

TEST_F(TextPaintTest, EachGlyphShowsItsOwnInkFromTheAtlasPixelForPixel) {
    SceneObject& canvas = MakeCanvas("Canvas");
    MakeLabel(canvas, {0, 0}, {1200, 100}, "eée");
    const UiDrawList& list = Paint();
    const UiImage* atlas = AtlasOf(list);
    ASSERT_NE(atlas, nullptr);
    std::vector<GlyphQuad> quads = GlyphQuads(TrianglesOf(list, kInk));
    ASSERT_EQ(quads.size(), 3u);
    const auto width = static_cast<float>(atlas->width), height = static_cast<float>(atlas->height);
    for (const GlyphQuad& q : quads) {
        // Unscaled: a window pixel shows an atlas pixel, with the picture's top row at the top.
        EXPECT_NEAR((q.u1 - q.u0) * width, q.at.x1 - q.at.x0, 1e-3f);
        EXPECT_NEAR((q.v1 - q.v0) * height, q.at.y1 - q.at.y0, 1e-3f);
        EXPECT_EQ(q.vAtTop, q.v0);
        // The region holds ink, and its edge rows and columns are not cut: each has coverage.
        auto alpha = [&](int x, int y) {
            return atlas->rgba[(static_cast<std::size_t>(y) * atlas->width + x) * 4 + 3];
        };
        const int x0 = static_cast<int>(std::lround(q.u0 * width)),
                  x1 = static_cast<int>(std::lround(q.u1 * width));
        const int y0 = static_cast<int>(std::lround(q.v0 * height)),
                  y1 = static_cast<int>(std::lround(q.v1 * height));
        int topInk = 0, bottomInk = 0, leftInk = 0, rightInk = 0;
        for (int x = x0; x < x1; ++x)
            topInk += alpha(x, y0) > 0, bottomInk += alpha(x, y1 - 1) > 0;
        for (int y = y0; y < y1; ++y)
            leftInk += alpha(x0, y) > 0, rightInk += alpha(x1 - 1, y) > 0;
        EXPECT_GT(topInk, 0);
        EXPECT_GT(bottomInk, 0);
        EXPECT_GT(leftInk, 0);
        EXPECT_GT(rightInk, 0);
    }
    // The same letter is one place in the atlas; the accented one another, and taller.
    EXPECT_EQ(quads[0].u0, quads[2].u0);
    EXPECT_EQ(quads[0].v0, quads[2].v0);
    EXPECT_TRUE(quads[1].u0 != quads[0].u0 || quads[1].v0 != quads[0].v0);
    EXPECT_GT(quads[1].at.y1, quads[0].at.y1 + 5) << "the accent stands above the letter";
    EXPECT_EQ(quads[1].at.y0, quads[0].at.y0) << "on one baseline";
}

TEST_F(TextPaintTest, TypingALetterAtATimeKeepsTheDrawnGlyphsInPlace) {
    SceneObject& canvas = MakeCanvas("Canvas");
    Label& label = MakeLabel(canvas, {0, 0}, {1200, 100}, "");
    label.alignment = TextAnchor::MiddleLeft;
    const std::string line = "Déjà vu";  // typed a character at a time, as the win panel does
    std::vector<GlyphQuad> before;
    std::uint32_t version = 0;
    for (std::size_t typed : {1, 3, 4, 6, 7, 8, 9}) {
        label.text = line.substr(0, typed);
        const UiDrawList& list = Paint();
        std::vector<GlyphQuad> quads = GlyphQuads(TrianglesOf(list, kInk));
        SCOPED_TRACE(label.text);
        ASSERT_GE(quads.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(quads[i].at.x0, before[i].at.x0);
            EXPECT_EQ(quads[i].u0, before[i].u0);
            EXPECT_EQ(quads[i].v0, before[i].v0);
        }
        before = quads;
        version = AtlasOf(list)->version;
        EXPECT_EQ(AtlasOf(Paint())->version, version) << "painting the same text again rasterises nothing";
    }
    EXPECT_EQ(before.size(), 6u) << "six letters, a space";
}

// Large text at ever new sizes fills the atlas; the paint after it starts an empty picture
// and draws every letter again, in a picture twice the size once one paint alone overflowed it.
TEST_F(TextPaintTest, AFullAtlasIsEmptiedAndRefilledByTheNextPaint) {
    SceneObject& canvas = MakeCanvas("Canvas");
    Label& label =
        MakeLabel(canvas, {0, 0}, {1920, 1080}, "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz");
    constexpr std::size_t kLetters = 52;
    int refills = 0;
    // Up to 216 pixels the lines stay inside the window, so every letter is drawn when it fits.
    for (int size = 96; size <= 216; size += 8) {
        label.fontSize = static_cast<float>(size);
        SCOPED_TRACE(size);
        const UiDrawList& list = Paint();
        if (GlyphQuads(TrianglesOf(list, kInk)).size() == kLetters) continue;
        // This paint ran out of room part way through its letters.
        const std::uint32_t fullVersion = AtlasOf(list)->version;
        const int fullSide = AtlasOf(list)->width;
        const UiDrawList& next = Paint();
        EXPECT_NE(AtlasOf(next)->version, fullVersion);
        if (GlyphQuads(TrianglesOf(next, kInk)).size() < kLetters) {
            // Not even an empty picture held them: the one after is bigger and does.
            EXPECT_EQ(AtlasOf(Paint())->width, fullSide * 2);
            EXPECT_EQ(AtlasOf(Paint())->rgba.size(),
                      static_cast<std::size_t>(fullSide) * 2 * fullSide * 2 * 4);
        }
        EXPECT_EQ(GlyphQuads(TrianglesOf(Paint(), kInk)).size(), kLetters);
        ++refills;
    }
    EXPECT_GT(refills, 0) << "the sizes were large enough to fill the atlas";
    EXPECT_EQ(AtlasOf(Paint())->width, 2048)
        << "a whole alphabet at 200 pixels or more needs a bigger picture";
}

TEST_F(TextPaintTest, LongTextWrapsAtSpacesInsideItsRectangle) {
    SceneObject& canvas = MakeCanvas("Canvas");
    Label& label = MakeLabel(canvas, {100, 100}, {400, 600},
                             "Find the batteries and bring the power back to the old depot before it wakes");
    label.alignment = TextAnchor::UpperLeft;
    Triangles glyphs = TrianglesOf(Paint(), kInk);
    Bounds b = glyphs.Extent();
    EXPECT_GE(b.x0, 100);
    EXPECT_LE(b.x1, 500);
    EXPECT_LE(b.y1, 700);
    EXPECT_GE(LineCount(glyphs), 4u);

    label.wrap = false;
    Triangles oneLine = TrianglesOf(Paint(), kInk);
    EXPECT_EQ(LineCount(oneLine), 1u);
    EXPECT_GT(oneLine.Extent().x1, 500) << "without wrapping the line runs past the rectangle";
}

TEST_F(TextPaintTest, AWordWiderThanTheRectangleBreaksBetweenLetters) {
    SceneObject& canvas = MakeCanvas("Canvas");
    MakeLabel(canvas, {0, 0}, {120, 400}, "Clasprigclasprigclasprig");
    Triangles glyphs = TrianglesOf(Paint(), kInk);
    EXPECT_LE(glyphs.Extent().x1, 120);
    EXPECT_GE(LineCount(glyphs), 3u);
}

TEST_F(TextPaintTest, AlignmentPlacesTheLineInItsRectangle) {
    struct Case {
        TextAnchor alignment;
        const char* where;
    };
    const Case cases[] = {{TextAnchor::UpperLeft, "top left"},
                          {TextAnchor::MiddleCenter, "centre"},
                          {TextAnchor::LowerRight, "bottom right"},
                          {TextAnchor::UpperRight, "top right"},
                          {TextAnchor::LowerLeft, "bottom left"}};
    SceneObject& canvas = MakeCanvas("Canvas");
    Label& label = MakeLabel(canvas, {200, 200}, {800, 400}, "PLAY");
    for (const Case& c : cases) {
        label.alignment = c.alignment;
        Bounds b = TrianglesOf(Paint(), kInk).Extent();
        SCOPED_TRACE(c.where);
        ASSERT_TRUE(b.Any());
        float left = b.x0 - 200, right = 1000 - b.x1, below = b.y0 - 200, above = 600 - b.y1;
        switch (c.alignment) {
            case TextAnchor::UpperLeft:
                EXPECT_LT(left, 8);
                EXPECT_LT(above, 20);
                break;
            case TextAnchor::MiddleCenter:
                EXPECT_NEAR(left, right, 8);  // the ink, not the advance, is measured
                EXPECT_NEAR(above, below, 16);
                break;
            case TextAnchor::LowerRight:
                EXPECT_LT(right, 8);
                EXPECT_LT(below, 20);
                break;
            case TextAnchor::UpperRight:
                EXPECT_LT(right, 8);
                EXPECT_LT(above, 20);
                break;
            default:
                EXPECT_LT(left, 8);
                EXPECT_LT(below, 20);
                break;
        }
    }
}

TEST_F(TextPaintTest, TextGrowsWithTheFontSizeAndTheCanvasScale) {
    SceneObject& canvas = MakeCanvas("Canvas");
    StyledLabel* label = MakeRect("Title", canvas, {0, 0}, {1920, 400}).AddComponent<StyledLabel>();
    label->text = "CLASPRIG";
    label->fontSize = 96;
    float full = TrianglesOf(Paint(), kInk).Extent().x1 - TrianglesOf(Paint(), kInk).Extent().x0;
    label->fontSize = 48;
    float half = TrianglesOf(Paint(), kInk).Extent().x1 - TrianglesOf(Paint(), kInk).Extent().x0;
    EXPECT_NEAR(half / full, 0.5f, 0.05f);
    label->fontSize = 96;
    world.GetScreen().SetSize({960, 540});
    Bounds small = TrianglesOf(Paint(960, 540), kInk).Extent();
    EXPECT_NEAR((small.x1 - small.x0) / full, 0.5f, 0.05f);
}

TEST_F(PainterTest, AFontThatCannotBeOpenedIsLoggedAndTheImagesStillDraw) {
    UiPainter fontless(assets, "/nonexistent/NoSuchFont.ttf");
    SceneObject& canvas = MakeCanvas("Canvas");
    MakeImage("Button", canvas, {0, 0}, {200, 100}, {1, 0, 0, 1});
    Label* label = MakeRect("Text", canvas, {0, 0}, {200, 100}).AddComponent<Label>();
    label->text = "PLAY";
    label->color = {1, 1, 1, 1};
    for (int frame = 0; frame < 2; ++frame) {
        const UiDrawList& list = fontless.Paint(world, 1920, 1080);
        EXPECT_EQ(TrianglesOf(list, Rgba(255, 0, 0)).Count(), 2u);
        EXPECT_EQ(TrianglesOf(list, kInk).Count(), 0u);
    }
    std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NoSuchFont.ttf"), std::string::npos);
}

// A pipe in the font's place would hang the first frame that draws text; a folder or a device
// is no font either. Each is refused at once and logged, and the images still draw.
TEST_F(PainterTest, AFontThatIsAPipeAFolderOrADeviceIsRefusedAtOnce) {
    test_support::TempDir dir{"font"};
    ASSERT_EQ(mkfifo((dir / "Pipe.ttf").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "Folder.ttf");
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {dir / "Pipe.ttf", "it is a pipe, not a file"},
        {dir / "Folder.ttf", "it is a directory, not a file"},
        {"/dev/zero", "it is a device, not a file"},
    };
    SceneObject& canvas = MakeCanvas("Canvas");
    MakeImage("Button", canvas, {0, 0}, {200, 100}, {1, 0, 0, 1});
    Label* label = MakeRect("Text", canvas, {0, 0}, {200, 100}).AddComponent<Label>();
    label->text = "PLAY";
    for (const auto& [font, reason] : cases) {
        UiPainter fontless(assets, font);
        const UiDrawList& list = fontless.Paint(world, 1920, 1080);
        EXPECT_EQ(TrianglesOf(list, Rgba(255, 0, 0)).Count(), 2u) << font;
        EXPECT_EQ(TrianglesOf(list, kInk).Count(), 0u) << font;
        std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u) << font;
        EXPECT_NE(errors[0].find(reason), std::string::npos) << errors[0];
    }
}

}  // namespace
}  // namespace engine::render::painttest
