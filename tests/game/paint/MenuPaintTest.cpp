// The main menu on screen: the Play button over its rectangle in its own colour with its label
// inside it and over it, fading darker while a finger holds it; the chapter entries clipped to
// the chapter list's window.

#include "PaintTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"

namespace paint_test {
namespace {

class MenuPaint : public PaintRun {
  protected:
    MenuPaint() { Open("Home"); }

    engine::Color Multiply(engine::Color a, engine::Color b) {
        return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
    }
};

TEST_F(MenuPaint, ThePlayButtonShowsItsColourWithItsLabelOnTopAndDarkensWhileHeld) {
    const std::string play = "/Menu/Play";
    const engine::Color colour = run.Find(play).GetComponent<engine::Image>()->color;
    const engine::Button& button = *run.Find(play).GetComponent<engine::Button>();
    const engine::UiRect rect = PixelsOf(play);

    std::optional<DrawnQuad> drawn = QuadOver(Paint(), rect);
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(drawn->rgba, Packed(Multiply(colour, button.normalColor)));
    // The label's glyphs: every quad of the glyph atlas after the button's, inside its rectangle.
    const UiDrawList& list = Paint();
    std::size_t glyphCorners = 0;
    for (const auto& command : list.commands) {
        if (command.imageId != UiPainter::kGlyphAtlasId || command.firstIndex < drawn->firstIndex) continue;
        for (std::uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; ++i) {
            const auto& v = list.vertices[list.indices[i]];
            if (v.x < rect.min.x || v.x > rect.Max().x || v.y < rect.min.y || v.y > rect.Max().y) continue;
            ++glyphCorners;
        }
    }
    EXPECT_GE(glyphCorners, 4u * 6) << "the four letters of PLAY, two triangles each";

    Finger("down", play);
    run.Frames(5);  // the tint's fade, 0.1 s
    drawn = QuadOver(Paint(), rect);
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(drawn->rgba, Packed(Multiply(colour, button.pressedColor))) << "held";
    // Slid off before lifting: no tap, so the menu stays, and the button shows normal again.
    Finger("move", play, {0, -400});
    Finger("up", play, {0, -400});
    run.Frames(5);
    EXPECT_EQ(QuadOver(Paint(), rect)->rgba, Packed(Multiply(colour, button.normalColor)));
    EXPECT_EQ(run.World().ActiveScene()->Name(), "Home");
}

TEST_F(MenuPaint, ChapterEntriesAreClippedToTheChapterListsWindow) {
    const engine::UiRect window = PixelsOf("/Menu/Chapters");
    const UiDrawList& list = Paint();
    for (const char* entry : {"/Menu/Chapters/Content/Chapter 1", "/Menu/Chapters/Content/Chapter 2"}) {
        SCOPED_TRACE(entry);
        const engine::UiRect rect = PixelsOf(entry);
        const bool shows = rect.min.x < window.Max().x && rect.Max().x > window.min.x;
        std::optional<DrawnQuad> drawn = QuadOver(list, rect);
        ASSERT_EQ(drawn.has_value(), shows);
        if (!shows) continue;
        for (const auto& command : list.commands) {
            if (drawn->firstIndex < command.firstIndex ||
                drawn->firstIndex >= command.firstIndex + command.indexCount)
                continue;
            EXPECT_NEAR(command.clip.x, window.min.x, 0.5f);
            EXPECT_NEAR(command.clip.y, window.min.y, 0.5f);
            EXPECT_NEAR(command.clip.width, window.size.x, 0.5f);
            EXPECT_NEAR(command.clip.height, window.size.y, 0.5f);
        }
    }
}

}  // namespace
}  // namespace paint_test
