// Text as glyph quads: UTF-8 with accents, wrapping inside the rectangle, alignment, and a
// font that cannot be opened.

#include "PainterTestSupport.h"
#include "engine/render/ui/Utf8.h"
#include "engine/ui/Label.h"
#include "engine/ui/StyledLabel.h"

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
    Canvas::SetScreenSize({960, 540});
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

}  // namespace
}  // namespace engine::render::painttest
