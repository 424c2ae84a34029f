// Layout: anchors, pivot, size delta and anchored position give the screen rectangle, in
// canvas units that follow the screen size.
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"

namespace engine::uitest {
namespace {

// Compares corner and size one by one with a tolerance of a thousandth of a unit. The checks are
// EXPECT, not ASSERT, so a wrong value still lets the remaining values and table rows run, and
// `what` tells which row failed.
void ExpectRect(const UiRect& actual, Vec2 min, Vec2 size, const std::string& what) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3) << what;
    EXPECT_NEAR(actual.min.y, min.y, 1e-3) << what;
    EXPECT_NEAR(actual.size.x, size.x, 1e-3) << what;
    EXPECT_NEAR(actual.size.y, size.y, 1e-3) << what;
}

// One row: the five RectTransform inputs, then the expected lower-left corner and size in canvas
// units. Rows are filled by position, so reordering these fields silently changes what the numbers
// mean.
struct PlacementCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Vec2 min, size;
};

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, AnchorsPivotAndSizePlaceTheRectangleInTheCanvas) {
    // The anchors span a part of the parent, sizeDelta is added to that span, and the pivot tells
    // which point of the result sits on the anchor. "off-centre pivot": the anchor is at (960,
    // 540), so min is 960 - 0.25 * 200 = 910 and 540 - 0.75 * 100 = 465. "stretched with margins":
    // 1920 - 40 = 1880 wide, centred, which leaves 20 on each side.
    const PlacementCase cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 100}, {0, 0}, {910, 490}, {100, 100}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {200, 50}, {10, 20}, {10, 20}, {200, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 40}, {-10, -10}, {1810, 1030}, {100, 40}},
        {"stretched over all", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0}, {1920, 1080}},
        {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {-40, -20}, {0, 0}, {20, 10}, {1880, 1060}},
        {"bar along the bottom", {0, 0}, {1, 0}, {.5f, 0}, {0, 100}, {0, 0}, {0, 0}, {1920, 100}},
        {"off-centre pivot",
         {.5f, .5f},
         {.5f, .5f},
         {.25f, .75f},
         {200, 100},
         {0, 0},
         {910, 465},
         {200, 100}},
        {"negative size stops at zero",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {-50, 10},
         {0, 0},
         {960, 535},
         {0, 10}},
    };
    SceneObject& canvas = MakeCanvas("Canvas");
    for (const PlacementCase& c : cases) {
        // The rows become siblings under one canvas. Siblings do not push each other about, so
        // each row is worked out from the canvas alone.
        SceneObject& o = world.CreateObject(c.name, &canvas);
        auto* rect = o.AddComponent<RectTransform>();
        rect->anchorMin = c.anchorMin;
        rect->anchorMax = c.anchorMax;
        rect->pivot = c.pivot;
        rect->sizeDelta = c.sizeDelta;
        rect->anchoredPosition = c.anchoredPosition;
        ExpectRect(rect->ScreenRect(), c.min, c.size, c.name);
        EXPECT_NEAR(rect->Size().x, c.size.x, 1e-3) << c.name;
    }
}

TEST_F(LayoutTest, ChildrenLayOutInTheirParentsRectangle) {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& panel = MakeRect("Panel", canvas, {100, 100}, {400, 200});
    SceneObject& corner = world.CreateObject("Corner", &panel);
    auto* rect = corner.AddComponent<RectTransform>();
    // Anchors and pivot at (1, 1) pin the top-right corners together. The panel ends at (500,
    // 300), so a 50x50 child starts at (450, 250).
    rect->anchorMin = rect->anchorMax = rect->pivot = {1, 1};
    rect->sizeDelta = {50, 50};
    ExpectRect(rect->ScreenRect(), {450, 250}, {50, 50}, "top-right of the panel");

    // An object without a rectangle passes its parent's rectangle through.
    SceneObject& group = world.CreateObject("Group", &panel);
    // The group has no RectTransform, so the offset (5, 5) counts from the panel's corner at (100,
    // 100).
    SceneObject& inner = MakeRect("Inner", group, {5, 5}, {10, 10});
    ExpectRect(inner.GetComponent<RectTransform>()->ScreenRect(), {105, 105}, {10, 10},
               "through a plain object");
}

TEST_F(LayoutTest, ScaleShrinksTheRectangleAndItsChildrenAboutThePivot) {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& picture = world.CreateObject("Picture", &canvas);
    auto* rect = picture.AddComponent<RectTransform>();
    // Anchors and pivot keep their defaults, which put the picture in the middle of the canvas. At
    // half scale it reaches 100 to the left of 960 and 50 below 540, hence (860, 490).
    rect->sizeDelta = {400, 200};
    picture.SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(rect->ScreenRect(), {860, 490}, {200, 100}, "scaled picture");
    EXPECT_NEAR(rect->Size().x, 400, 1e-3) << "the layout size is before scaling";

    SceneObject& badge = MakeRect("Badge", picture, {0, 0}, {100, 100});
    auto* badgeRect = badge.GetComponent<RectTransform>();
    // Anchored to the picture's lower-left corner, the badge starts where the scaled picture
    // starts, and its 100x100 layout shows as 50x50 because the parent's scale carries down.
    badgeRect->anchorMin = badgeRect->anchorMax = {0, 0};
    ExpectRect(badgeRect->ScreenRect(), {860, 490}, {50, 50}, "child of the scaled picture");
}

// `match` goes to matchWidthOrHeight: 0 fits the canvas to the screen's width, 1 to its height,
// and values between blend the two.
struct ScreenCase {
    const char* name;
    Vec2 screen;
    float match;
    Vec2 canvasSize;  // the screen in canvas units
};

TEST_F(LayoutTest, TheCanvasScalesWithTheScreen) {
    // A 2400x1080 screen is 1.25 times the reference width and 1 times its height. By width, 1080
    // / 1.25 gives 864 units of height; by height, the canvas is 2400 wide. The half blend is
    // geometric: the scale is the square root of 1.25, about 1.118, and not the average 1.125.
    const ScreenCase cases[] = {
        {"reference screen", {1920, 1080}, 0.5f, {1920, 1080}},
        {"smaller, same shape", {1280, 720}, 0.5f, {1920, 1080}},
        {"wide phone, by height", {2400, 1080}, 1.0f, {2400, 1080}},
        {"wide phone, by width", {2400, 1080}, 0.0f, {1920, 864}},
        {"wide phone, blended", {2400, 1080}, 0.5f, {2400 / std::sqrt(1.25f), 1080 / std::sqrt(1.25f)}},
    };
    SceneObject& canvasObject = MakeCanvas("Canvas");
    auto* canvas = canvasObject.GetComponent<Canvas>();
    SceneObject& corner = world.CreateObject("Corner", &canvasObject);
    auto* rect = corner.AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {1, 1};
    rect->sizeDelta = {100, 100};
    // The same canvas and corner serve each row, and no frame is stepped between setting the
    // screen and reading the rectangles, so layout has to follow the new values at once.
    for (const ScreenCase& c : cases) {
        world.GetScreen().SetSize(c.screen);
        canvas->matchWidthOrHeight = c.match;
        ExpectRect(canvas->Rect(), {0, 0}, c.canvasSize, c.name);
        // Pinned to the far corner, the 100x100 square starts 100 units short of the canvas size
        // on both axes, which shows that children use the canvas's new units.
        ExpectRect(rect->ScreenRect(), c.canvasSize - Vec2{100, 100}, {100, 100},
                   std::string(c.name) + ", corner");
        // The pointer space always spans the screen, so its far corner is the canvas's.
        Vec2 far = canvas->PointerToCanvas(Canvas::kPointerSpace);
        EXPECT_NEAR(far.x, c.canvasSize.x, 1e-2) << c.name;
        EXPECT_NEAR(far.y, c.canvasSize.y, 1e-2) << c.name;
        // A window click at the top-left pixel is the top-left of the pointer space.
        EXPECT_EQ(world.GetScreen().WindowPixelsToPointer({0, 0}), (Vec2{0, 1080})) << c.name;
        // Window pixels count down from the top while pointer space counts up from the bottom, so
        // the bottom-right pixel lands on (1920, 0).
        EXPECT_EQ(world.GetScreen().WindowPixelsToPointer(c.screen), (Vec2{1920, 0})) << c.name;
        // The two conversions must undo each other, tried on a point off the corners and off the
        // centre.
        Vec2 back = canvas->CanvasToPointer(canvas->PointerToCanvas({300, 200}));
        EXPECT_NEAR(back.x, 300, 1e-3) << c.name;
        EXPECT_NEAR(back.y, 200, 1e-3) << c.name;
    }
}

// An expanding canvas always holds the whole reference resolution: it grows along the longer
// side of the screen's safe area, so the corners of a 1920x1080 layout stay on every shape.
TEST_F(LayoutTest, AnExpandingCanvasHoldsTheWholeReferenceInsideTheSafeArea) {
    // Insets are in screen pixels, in the order left, bottom, right, top. canvasSize is the safe
    // area, not the whole screen, in canvas units.
    struct ExpandCase {
        const char* name;
        Vec2 screen;
        ScreenInsets insets;
        Vec2 canvasSize;
    };
    // The smaller of safe width / 1920 and safe height / 1080 becomes the scale, so neither side
    // falls below the reference. "4:3": 1440 / 1920 = 0.75 is smaller than 1080 / 1080 = 1, giving
    // 1920 wide and 1080 / 0.75 = 1440 high.
    const ExpandCase cases[] = {
        {"16:9", {1280, 720}, {}, {1920, 1080}},
        {"19.5:9 phone", {844, 390}, {}, {844 * 1080 / 390.0f, 1080}},
        {"21:9", {2520, 1080}, {}, {2520, 1080}},
        {"4:3", {1440, 1080}, {}, {1920, 1440}},
        {"square", {720, 720}, {}, {1920, 1920}},
        {"notch on the left", {2520, 1080}, {120, 0, 0, 0}, {2400, 1080}},
        {"notch on the right, 4:3", {1440, 1080}, {0, 0, 240, 0}, {1920, 1728}},
        // 1280x680 safe: the height limits, 1280 * 1080 / 680 units across.
        {"home bar at the bottom", {1280, 720}, {0, 40, 0, 0}, {1280 * 1080 / 680.0f, 1080}},
        // 720x660 safe: the width limits, 660 / 0.375 units high.
        {"status bar at the top, square", {720, 720}, {0, 0, 0, 60}, {1920, 1760}},
        // 2180x1000 safe: 2180 * 1080 / 1000 units across.
        {"every side", {2400, 1080}, {132, 30, 88, 50}, {2354.4f, 1080}},
    };
    SceneObject& canvasObject = MakeCanvas("Canvas");
    auto* canvas = canvasObject.GetComponent<Canvas>();
    canvas->expand = true;
    for (const ExpandCase& c : cases) {
        world.GetScreen().SetSize(c.screen);
        world.GetScreen().SetSafeAreaInsets(c.insets);
        // Screen pixels per canvas unit. It depends on the screen and the insets, so it is read
        // after both are set.
        const float scale = canvas->ScaleFactor();
        const UiRect rect = canvas->Rect();
        EXPECT_NEAR(rect.size.x, c.canvasSize.x, 0.5) << c.name;
        EXPECT_NEAR(rect.size.y, c.canvasSize.y, 0.5) << c.name;
        // Unlike a plain canvas, this one need not start at the origin. Its edges times the scale
        // must land on the safe area's edges in pixels: with a 40 pixel home bar the scale is 680
        // / 1080, so min.y is about 63.5 units, which is 40 pixels again.
        EXPECT_NEAR(rect.min.x * scale, c.insets.left, 1e-2) << c.name;
        EXPECT_NEAR(rect.min.y * scale, c.insets.bottom, 1e-2) << c.name;
        EXPECT_NEAR((rect.min.x + rect.size.x) * scale, c.screen.x - c.insets.right, 1e-2) << c.name;
        EXPECT_NEAR((rect.min.y + rect.size.y) * scale, c.screen.y - c.insets.top, 1e-2) << c.name;
    }
}

TEST_F(LayoutTest, AWorldCanvasIsItsOwnRectangleAboutItsPivotWhateverTheScreen) {
    SceneObject& panel = MakeCanvas("Panel");
    auto* canvas = panel.GetComponent<Canvas>();
    canvas->worldSpace = true;
    auto* own = panel.GetComponent<RectTransform>();
    own->sizeDelta = {400, 200};
    SceneObject& corner = MakeRect("Corner", panel, {10, 20}, {30, 40});
    // Two very different screens must give the same numbers, since a world canvas takes its units
    // from its own rectangle.
    for (Vec2 screen : {Vec2{1920, 1080}, Vec2{800, 2400}}) {
        world.GetScreen().SetSize(screen);
        // The pivot is the origin: a centred 400x200 panel starts at (-200, -100), and the child
        // at offset (10, 20) from there is at (-190, -80).
        ExpectRect(canvas->Rect(), {-200, -100}, {400, 200}, "centred");
        ExpectRect(corner.GetComponent<RectTransform>()->ScreenRect(), {-190, -80}, {30, 40}, "child");
    }
    // With the pivot at the top-left, the panel extends right and down from the origin, so min.y
    // is -200.
    own->pivot = {0, 1};
    ExpectRect(canvas->Rect(), {0, -200}, {400, 200}, "top-left pivot");
    auto* bare = world.CreateObject("Bare Panel").AddComponent<Canvas>();
    bare->worldSpace = true;
    ExpectRect(bare->Rect(), {-960, -540}, {1920, 1080}, "no rectangle: the reference size");
}

TEST_F(LayoutTest, BadScreenAndReferenceSizesAreRefusedWithAnError) {
    SceneObject& canvasObject = MakeCanvas("Canvas");
    auto* canvas = canvasObject.GetComponent<Canvas>();
    world.GetScreen().SetSize({0, 720});
    EXPECT_EQ(world.GetScreen().Size(), Canvas::kReferenceResolution);
    world.GetScreen().SetSize({NAN, 720});
    EXPECT_EQ(world.GetScreen().Size(), Canvas::kReferenceResolution);
    // Reading the errors also empties the log, so the count further down covers only what the
    // canvas reports.
    EXPECT_EQ(Errors().size(), 2u);

    canvas->referenceResolution = {0, 0};
    ExpectRect(canvas->Rect(), {0, 0}, {1920, 1080}, "falls back to the default reference");
    // A second read with the same bad reference, there only to show that the error is not
    // repeated.
    canvas->Rect();
    EXPECT_EQ(Errors().size(), 1u) << "reported once, not every frame";
}

TEST_F(LayoutTest, ANestedCanvasLaysOutLikeAnyChild) {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& popup = MakeRect("Popup", canvas, {200, 100}, {300, 300});
    popup.AddComponent<Canvas>()->referenceResolution = {100, 100};  // only the outermost sets units
    // The popup's 100x100 reference would change the button's units if it counted. The button
    // still sits at 200 + 10, 100 + 10 with its size unchanged.
    SceneObject& button = MakeRect("Button", popup, {10, 10}, {50, 50});
    ExpectRect(popup.GetComponent<RectTransform>()->ScreenRect(), {200, 100}, {300, 300}, "nested canvas");
    ExpectRect(button.GetComponent<RectTransform>()->ScreenRect(), {210, 110}, {50, 50}, "inside it");
    EXPECT_EQ(button.GetComponent<RectTransform>()->RootCanvas(), canvas.GetComponent<Canvas>());
}

}  // namespace
}  // namespace engine::uitest
