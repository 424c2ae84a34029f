// Canvases as the painter walks them: scaled to the window inside the safe area, in sort
// order with the advert overlay last, scroll views clipped, button states tinting.

#include "PainterTestSupport.h"
#include "engine/runtime/AdvertOverlay.h"
#include "engine/services/AdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace engine::render::painttest {
namespace {

// Builds small menus in a world, paints them and judges the result by the triangles in the draw
// list, never by rendered pixels. Tests set up widgets, change the screen, a button or an active
// flag, call Paint, and then look up triangles by their vertex colour. Widgets that must be told
// apart therefore get different colours. A button takes up a new state only in world.Step, so a
// Step has to come between a pointer call and the Paint that should show it. The window size
// reaches the code twice, through the world's screen and through Paint, and the two may differ.
class CanvasPaintTest : public PainterTest {
  protected:
    // A full-screen background, and a 200x100 button pinned 50 units in from the top-right corner.
    void MakeMenu() {
        SceneObject& canvas = MakeCanvas("Menu");
        SceneObject& back = world.CreateObject("Background", &canvas);
        auto* stretch = back.AddComponent<RectTransform>();
        stretch->anchorMin = {0, 0};
        stretch->anchorMax = {1, 1};
        stretch->sizeDelta = {0, 0};
        Image* background = back.AddComponent<Image>();
        background->color = {0, 0, 1, 1};
        SceneObject& corner = world.CreateObject("Corner", &canvas);
        auto* pin = corner.AddComponent<RectTransform>();
        // With anchors and pivot all at the parent's top-right, anchoredPosition moves the
        // widget's own top-right corner. On a 1920x1080 canvas the button runs from (1670, 930) to
        // (1870, 1030).
        pin->anchorMin = pin->anchorMax = pin->pivot = {1, 1};
        pin->anchoredPosition = {-50, -50};
        pin->sizeDelta = {200, 100};
        corner.AddComponent<Image>()->color = {0, 1, 0, 1};
    }
};

// One window and what it should give. Insets are listed left, bottom, right, top, with y counted
// upwards, so {132, 30, 88, 50} on 2400x1080 leaves (132, 30) to (2312, 1030). The scale follows
// the whole window, which is why the insets do not change it.
struct WindowCase {
    int width, height;
    ScreenInsets insets;
    Bounds background;  // where the background lies in window pixels
    float cornerScale;  // window pixels per canvas unit
};

TEST_F(CanvasPaintTest, TheCanvasScalesToTheWindowAndKeepsInsideTheSafeArea) {
    const WindowCase cases[] = {
        {1920, 1080, {}, {0, 0, 1920, 1080}, 1.0f},
        {1280, 720, {}, {0, 0, 1280, 720}, 1280.0f / 1920},
        // A wide phone with a notch on the left and rounded corners on the right, matching
        // width and height half each: sqrt(2400/1920 * 1080/1080).
        {2400, 1080, {132, 0, 88, 0}, {132, 0, 2312, 1080}, 1.1180340f},
        {2400, 1080, {0, 40, 0, 0}, {0, 40, 2400, 1080}, 1.1180340f},
        {2400, 1080, {0, 0, 0, 60}, {0, 0, 2400, 1020}, 1.1180340f},
        {2400, 1080, {132, 30, 88, 50}, {132, 30, 2312, 1030}, 1.1180340f},
    };
    MakeMenu();
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // The insets are cleared before the size changes, so that the new size never meets the
        // insets of the previous case. Insets that leave no room are refused.
        world.GetScreen().SetSafeAreaInsets({});
        world.GetScreen().SetSize({static_cast<float>(c.width), static_cast<float>(c.height)});
        world.GetScreen().SetSafeAreaInsets(c.insets);
        const UiDrawList& list = Paint(c.width, c.height);
        Bounds back = TrianglesOf(list, Rgba(0, 0, 255)).Extent();
        EXPECT_NEAR(back.x0, c.background.x0, 0.01f);
        EXPECT_NEAR(back.y0, c.background.y0, 0.01f);
        EXPECT_NEAR(back.x1, c.background.x1, 0.01f);
        EXPECT_NEAR(back.y1, c.background.y1, 0.01f);
        Bounds corner = TrianglesOf(list, Rgba(0, 255, 0)).Extent();
        // At 1280 wide the scale is 2/3: the button is 133.33 pixels wide and its right edge lies
        // at 1280 - 33.33 = 1246.67.
        EXPECT_NEAR(corner.x1 - corner.x0, 200 * c.cornerScale, 0.01f);
        EXPECT_NEAR(corner.y1 - corner.y0, 100 * c.cornerScale, 0.01f);
        EXPECT_NEAR(corner.x1, c.background.x1 - 50 * c.cornerScale, 0.01f);
        EXPECT_NEAR(corner.y1, c.background.y1 - 50 * c.cornerScale, 0.01f);
        // The extents above cover two colours; this holds whatever else was painted to the safe
        // area as well.
        for (const UiVertex& v : list.vertices) {
            EXPECT_GE(v.x, c.insets.left - 0.01f);
            EXPECT_LE(v.x, c.width - c.insets.right + 0.01f);
            EXPECT_GE(v.y, c.insets.bottom - 0.01f);
            EXPECT_LE(v.y, c.height - c.insets.top + 0.01f);
        }
    }
}

TEST_F(CanvasPaintTest, AWindowOfAnotherSizeThanTheScreenGetsThePictureStretched) {
    MakeMenu();
    // Only Paint is told 960x540; the world's screen keeps its size, so the background must still
    // reach the window's far edges exactly.
    Bounds back = TrianglesOf(Paint(960, 540), Rgba(0, 0, 255)).Extent();
    EXPECT_EQ(back.x1, 960);
    EXPECT_EQ(back.y1, 540);
    // A window without width gives an empty list.
    EXPECT_TRUE(Paint(0, 540).commands.empty());
}

TEST_F(CanvasPaintTest, SafeAreaInsetsThatLeaveNoRoomAreRefused) {
    // Left and right together take 2000, more than the 1920 width the other tests paint at. The
    // refused value is not stored in part: the insets stay zero and one error is logged.
    world.GetScreen().SetSafeAreaInsets({1000, 0, 1000, 0});
    EXPECT_EQ(world.GetScreen().SafeAreaInsets(), ScreenInsets{});
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(CanvasPaintTest, CanvasesDrawInSortOrderAndTheAdvertOverlayLast) {
    AdMediation ads;
    // The overlay is created first and the canvas of order 100 before that of order 0, so drawing
    // in order of creation would fail here.
    AdvertOverlay overlay(world, ads);
    world.FindByPath("/AdvertOverlay/Advert")->SetActive(true);
    SceneObject& loading = MakeCanvas("Loading", 100);
    MakeImage("Bar", loading, {0, 0}, {100, 100}, {1, 0, 0, 1});
    SceneObject& menu = MakeCanvas("Menu", 0);
    MakeImage("Play", menu, {0, 0}, {100, 100}, {0, 1, 0, 1});

    const UiDrawList& list = Paint();
    // A place in the index list stands for the moment of drawing: a smaller one is painted earlier
    // and ends up underneath. A colour that was not drawn gives -1.
    auto firstIndexOf = [&](std::uint32_t rgba) {
        for (std::size_t i = 0; i < list.indices.size(); ++i) {
            if (list.vertices[list.indices[i]].rgba == rgba) return static_cast<long>(i);
        }
        return -1L;
    };
    long menuAt = firstIndexOf(Rgba(0, 255, 0)), loadingAt = firstIndexOf(Rgba(255, 0, 0));
    long advertAt = firstIndexOf(Rgba(0, 0, 0, 242));  // the advert's dark cover
    ASSERT_GE(menuAt, 0);
    ASSERT_GE(loadingAt, 0);
    ASSERT_GE(advertAt, 0);
    EXPECT_LT(menuAt, loadingAt);
    EXPECT_LT(loadingAt, advertAt);
    // From the advert's first triangle to the end no colour of the other canvases may return. The
    // assertion on advertAt above keeps -1 out of this cast.
    for (auto i = static_cast<std::size_t>(advertAt); i < list.indices.size(); ++i) {
        std::uint32_t rgba = list.vertices[list.indices[i]].rgba;
        EXPECT_NE(rgba, Rgba(0, 255, 0));
        EXPECT_NE(rgba, Rgba(255, 0, 0));
    }
}

TEST_F(CanvasPaintTest, AScrollViewClipsItsContentAndLeavesOutWhatLiesBeyond) {
    SceneObject& canvas = MakeCanvas("Menu");
    // The alpha of 0.06 becomes 15 in the vertices (0.06 * 255 = 15.3), which is how the window's
    // own picture is found below.
    Image& window = MakeImage("Chapters", canvas, {400, 300}, {900, 340}, {1, 1, 1, 0.06f});
    ScrollView* scroll = window.Object().AddComponent<ScrollView>();
    SceneObject& content = MakeRect("Content", window.Object(), {-200, 0}, {2000, 340});
    scroll->content = content.GetComponent<RectTransform>();
    for (int i = 0; i < 5; ++i)
        MakeImage("Chapter " + std::to_string(i + 1), content, {i * 500.0f, 20}, {480, 300}, {1, 0, 0, 1});

    const UiDrawList& list = Paint();
    Triangles entries = TrianglesOf(list, Rgba(255, 0, 0));
    // Chapters at -200, 300, 800 in the window's 900 units show; those at 1300 and 1800 do not.
    EXPECT_EQ(entries.Count(), 3u * 2);
    for (const UiClipRect& clip : entries.clips) {
        EXPECT_EQ(clip.x, 400);
        EXPECT_EQ(clip.y, 300);
        EXPECT_EQ(clip.width, 900);
        EXPECT_EQ(clip.height, 340);
    }
    // In window pixels the third chapter spans 1200 to 1680 and may stick out past the edge at
    // 1300, since the clip rectangle cuts it. The fourth would end at 2180 and break the limit of
    // 1780.
    for (const UiVertex& v : entries.corners) {
        EXPECT_LT(v.x, 1300 + 480) << "nothing wholly outside the window is emitted";
    }
    // The window's own picture is not clipped by itself.
    Triangles own = TrianglesOf(list, Rgba(255, 255, 255, 15));
    ASSERT_EQ(own.Count(), 2u);
    EXPECT_EQ(own.clips[0].width, 1920);
}

TEST_F(CanvasPaintTest, AButtonTintsItsImageByItsState) {
    SceneObject& canvas = MakeCanvas("Menu");
    Image& image = MakeImage("Play", canvas, {0, 0}, {400, 100}, {1, 1, 1, 1});
    auto* button = image.Object().AddComponent<Button>();
    button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button->highlightedColor = {0.8f, 0.8f, 0.8f, 1};
    button->disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
    // Without a fade one step is enough to reach the full colour of a state.
    button->fadeDuration = 0;
    PointerData finger;
    // The state is taken up by the button's next frame.
    auto drawnColour = [&] {
        world.Step(1.0f / 60);
        // The button's image is the only graphic on the canvas, so the first vertex is its own;
        // at() throws if nothing was drawn.
        return Paint().vertices.at(0).rgba;
    };

    EXPECT_EQ(drawnColour(), Rgba(255, 255, 255)) << "normal";
    button->OnPointerEnter(finger);
    EXPECT_EQ(drawnColour(), Rgba(204, 204, 204)) << "highlighted";
    // The finger is still over the button here, so pressed has to win over highlighted.
    button->OnPointerDown(finger);
    EXPECT_EQ(drawnColour(), Rgba(128, 128, 128)) << "pressed";
    button->OnPointerUp(finger);
    button->OnPointerExit(finger);
    EXPECT_EQ(drawnColour(), Rgba(255, 255, 255)) << "normal again";
    button->interactable = false;
    EXPECT_EQ(drawnColour(), Rgba(51, 51, 51, 128)) << "disabled";
}

TEST_F(CanvasPaintTest, AButtonsTintCrossFadesInRealTimeEvenWithTheGameFrozen) {
    SceneObject& canvas = MakeCanvas("Revive");
    Image& image = MakeImage("Watch", canvas, {0, 0}, {400, 100}, {1, 1, 1, 1});
    auto* button = image.Object().AddComponent<Button>();
    button->pressedColor = {0.2f, 0.2f, 0.2f, 1};
    button->fadeDuration = 0.1f;
    // Game time stands still from here on, yet the steps below must still move the fade.
    world.GetTime().timeScale = 0;
    EXPECT_EQ(Paint().vertices.at(0).rgba, Rgba(255, 255, 255)) << "shown in its state at once";

    PointerData finger;
    button->OnPointerEnter(finger);
    button->OnPointerDown(finger);
    // The tint goes from 1 to 0.2 in four steps of 0.2: 0.8, 0.6, 0.4, 0.2, times 255. The fifth
    // entry checks that it stops at the target.
    const std::uint32_t fading[] = {Rgba(204, 204, 204), Rgba(153, 153, 153), Rgba(102, 102, 102),
                                    Rgba(51, 51, 51), Rgba(51, 51, 51)};
    for (std::uint32_t expected : fading) {
        world.Step(0.025f);  // a quarter of the fade a frame
        EXPECT_EQ(Paint().vertices.at(0).rgba, expected);
    }
    // Let go half way back: the fade starts from where the tint is.
    button->OnPointerUp(finger);
    button->OnPointerExit(finger);
    // Half of the 0.1 second fade, from 0.2 towards 1, gives 0.6, or 153.
    world.Step(0.05f);
    EXPECT_EQ(Paint().vertices.at(0).rgba, Rgba(153, 153, 153));
    world.Step(0.05f);
    EXPECT_EQ(Paint().vertices.at(0).rgba, Rgba(255, 255, 255));
}

TEST_F(CanvasPaintTest, InactiveWidgetsAndDisabledGraphicsAreNotDrawn) {
    SceneObject& canvas = MakeCanvas("Menu");
    Image& hidden = MakeImage("Hidden", canvas, {0, 0}, {10, 10}, {1, 0, 0, 1});
    MakeImage("Child", hidden.Object(), {0, 0}, {10, 10}, {1, 0, 0, 1});
    Image& disabled = MakeImage("Disabled", canvas, {0, 0}, {10, 10}, {1, 0, 0, 1});
    hidden.Object().SetActive(false);
    disabled.SetEnabled(false);
    EXPECT_TRUE(Paint().commands.empty());
    canvas.GetComponent<Canvas>()->SetEnabled(false);
    // The widget and its child could be drawn again now, so an empty list can only come from the
    // disabled canvas.
    hidden.Object().SetActive(true);
    EXPECT_TRUE(Paint().commands.empty()) << "a disabled canvas draws nothing";
}

}  // namespace
}  // namespace engine::render::painttest
