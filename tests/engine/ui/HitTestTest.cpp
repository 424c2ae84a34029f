// Which graphic a point hits: draw order, sort order, and what does not catch the pointer.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Label.h"
#include "engine/ui/StyledLabel.h"
#include "engine/ui/UiRaycaster.h"

namespace engine::uitest {
namespace {

class HitTestTest : public UiTest {
  protected:
    std::string HitName(Vec2 at) {
        SceneObject* o = events.ObjectAt(at);
        return o ? o->Name() : "";
    }
};

TEST_F(HitTestTest, TheTopMostGraphicUnderThePointIsHit) {
    // Layout, in draw order (later over earlier):
    //   Back      0..400 x 0..400
    //   Front   200..600 x 0..400 (later sibling of Back)
    //   Child   300..350 x 0..50  (child of Back: over Back, under Front)
    //   Ghost     0..100 x 0..100 over Back, does not catch the pointer
    //   Hidden  500..600 x 0..100 inactive;  Off 700..800 x 0..100 image disabled
    //   Text    700..800 x 200..300 a label;  Styled 800..900 x 200..300 a styled label
    //   Bare    900..1000 x 0..100 a rectangle without a graphic
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& back = MakeImage("Back", canvas, {0, 0}, {400, 400});
    MakeImage("Front", canvas, {200, 0}, {400, 400});
    MakeImage("Child", back, {300, 0}, {50, 50});
    MakeImage("Ghost", canvas, {0, 0}, {100, 100}).GetComponent<Image>()->raycastTarget = false;
    MakeImage("Hidden", canvas, {500, 0}, {100, 100}).SetActive(false);
    MakeImage("Off", canvas, {700, 0}, {100, 100}).GetComponent<Image>()->SetEnabled(false);
    MakeRect("Text", canvas, {700, 200}, {100, 100}).AddComponent<Label>();
    MakeRect("Styled", canvas, {800, 200}, {100, 100}).AddComponent<StyledLabel>();
    MakeRect("Bare", canvas, {900, 0}, {100, 100});

    const struct {
        Vec2 at;
        const char* hit;
    } cases[] = {
        {{50, 50}, "Back"},      // the ghost on top lets the tap through
        {{150, 300}, "Back"},    // only Back
        {{250, 300}, "Front"},   // later sibling over earlier
        {{320, 20}, "Front"},    // Front is drawn after Back and all of Back's children
        {{550, 50}, "Front"},    // the inactive image is skipped
        {{750, 50}, ""},         // a disabled image catches nothing
        {{750, 250}, "Text"},    // labels catch the pointer too
        {{850, 250}, "Styled"},  //
        {{950, 50}, ""},         // a rectangle alone is no target
        {{400, 400}, "Front"},   // edges belong to the rectangle
        {{1500, 900}, ""},       // empty screen
    };
    for (const auto& c : cases)
        EXPECT_EQ(HitName(c.at), c.hit) << "at " << c.at.x << "," << c.at.y;
}

TEST_F(HitTestTest, AChildIsHitBeforeItsParent) {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& back = MakeImage("Back", canvas, {0, 0}, {400, 400});
    MakeImage("Child", back, {300, 0}, {50, 50});
    EXPECT_EQ(HitName({320, 20}), "Child");
    std::vector<std::string> order;
    for (Graphic* g : UiRaycaster::GraphicsAt(world, {320, 20}))
        order.push_back(g->Object().Name());
    EXPECT_EQ(order, (std::vector<std::string>{"Child", "Back"}));
}

TEST_F(HitTestTest, HigherCanvasSortOrdersAreOnTop) {
    SceneObject& high = MakeCanvas("High", 5);
    SceneObject& low = MakeCanvas("Low", 0);
    SceneObject& lowToo = MakeCanvas("LowToo", 0);
    MakeImage("OnHigh", high, {0, 0}, {100, 100});
    MakeImage("OnLow", low, {0, 0}, {200, 200});
    MakeImage("OnLowToo", lowToo, {0, 0}, {200, 200});
    EXPECT_EQ(HitName({50, 50}), "OnHigh") << "a higher order wins although it comes first";
    EXPECT_EQ(HitName({150, 150}), "OnLowToo") << "equal orders: the later canvas draws on top";

    high.GetComponent<Canvas>()->sortOrder = -1;
    EXPECT_EQ(HitName({50, 50}), "OnLowToo");
    lowToo.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(HitName({50, 50}), "OnLow") << "a disabled canvas catches nothing";
}

TEST_F(HitTestTest, ANestedCanvasDrawsItsSubtreeInItsOwnOrder) {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& popup = MakeRect("Popup", canvas, {0, 0}, {200, 200});
    popup.AddComponent<Canvas>()->sortOrder = 10;
    MakeImage("InPopup", popup, {0, 0}, {200, 200});
    MakeImage("LaterSibling", canvas, {0, 0}, {200, 200});
    EXPECT_EQ(HitName({100, 100}), "InPopup");
    popup.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(HitName({100, 100}), "LaterSibling");
}

TEST_F(HitTestTest, CanvasesThatSurviveLoadsDrawOverSceneCanvasesOfEqualOrder) {
    SceneObject& overlay = MakeCanvas("Overlay");
    MakeImage("Curtain", overlay, {0, 0}, {100, 100});
    world.MarkSurviveLoads(overlay);
    SceneObject& canvas = MakeCanvas("Canvas");
    MakeImage("Menu", canvas, {0, 0}, {100, 100});
    EXPECT_EQ(HitName({50, 50}), "Curtain");
}

TEST_F(HitTestTest, AWorldCanvasIsOnlyLookedAtAndTapsReachTheScreenBelow) {
    SceneObject& panel = MakeCanvas("Panel", 5);
    panel.GetComponent<Canvas>()->worldSpace = true;
    MakeImage("Over", panel, {0, 0}, {400, 400});
    SceneObject& screen = MakeCanvas("Screen", 0);
    MakeImage("Under", screen, {0, 0}, {400, 400});
    EXPECT_EQ(HitName({100, 100}), "Under");
    // The same canvas on the screen takes the tap first by its higher sort order.
    panel.GetComponent<Canvas>()->worldSpace = false;
    EXPECT_EQ(HitName({100, 100}), "Over");
}

TEST_F(HitTestTest, GraphicsUnderNoCanvasAreNeverHit) {
    SceneObject& loose = world.CreateObject("Loose");
    loose.AddComponent<RectTransform>()->sizeDelta = {4000, 4000};
    loose.AddComponent<Image>();
    EXPECT_EQ(HitName({960, 540}), "");
}

TEST_F(HitTestTest, HitsFollowTheScreenSize) {
    SceneObject& canvasObject = MakeCanvas("Canvas");
    canvasObject.GetComponent<Canvas>()->matchWidthOrHeight = 1;
    SceneObject& corner = world.CreateObject("Corner", &canvasObject);
    auto* rect = corner.AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {1, 1};
    rect->sizeDelta = {100, 100};
    corner.AddComponent<Image>();
    world.GetScreen().SetSize({2400, 1080});
    // The far corner of the pointer space is the far corner of the wide screen.
    EXPECT_EQ(HitName({1910, 1070}), "Corner");
    EXPECT_EQ(HitName({1800, 1070}), "") << "1800 of 1920 is 2250 of 2400 canvas units, left of the corner";
}

}  // namespace
}  // namespace engine::uitest
