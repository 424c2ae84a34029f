// The scroll view: normalised positions read from and written to the content's place, and
// drags that move the content with the finger inside its bounds.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/ScrollView.h"

namespace engine::uitest {
namespace {

class ScrollViewTest : public UiTest {
  protected:
    // A 400x200 window at (100, 100) onto 1400x600 content (room: 1000 across, 400 up).
    ScrollViewTest()
        : canvas(MakeCanvas("Canvas")),
          window(MakeImage("List", canvas, {100, 100}, {400, 200})),
          content(MakeRect("Content", window, {0, 0}, {1400, 600})) {
        view = window.AddComponent<ScrollView>();
        view->content = content.GetComponent<RectTransform>();
    }

    RectTransform& ContentRect() { return *content.GetComponent<RectTransform>(); }

    SceneObject& canvas;
    SceneObject& window;
    SceneObject& content;
    ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, NormalisedPositionsFollowTheContent) {
    const struct {
        Vec2 contentAt;  // anchored position of the content (its bottom-left inside the window)
        Vec2 normalised;
    } cases[] = {
        {{0, 0}, {0, 0}},           // left and bottom edges showing
        {{-1000, 0}, {1, 0}},       // scrolled fully right
        {{-500, -400}, {0.5f, 1}},  // half across, top edge showing
        {{-250, -100}, {0.25f, 0.25f}},
    };
    for (const auto& c : cases) {
        ContentRect().anchoredPosition = c.contentAt;
        EXPECT_NEAR(view->HorizontalNormalizedPosition(), c.normalised.x, 1e-4);
        EXPECT_NEAR(view->VerticalNormalizedPosition(), c.normalised.y, 1e-4);

        ContentRect().anchoredPosition = {123, 45};
        view->SetNormalizedPosition(c.normalised);
        EXPECT_NEAR(ContentRect().anchoredPosition.x, c.contentAt.x, 1e-3);
        EXPECT_NEAR(ContentRect().anchoredPosition.y, c.contentAt.y, 1e-3);
    }
}

TEST_F(ScrollViewTest, SettingAPositionClampsItAndScalesWithTheContentsParent) {
    view->SetHorizontalNormalizedPosition(1.5f);
    EXPECT_NEAR(view->HorizontalNormalizedPosition(), 1, 1e-4);
    view->SetHorizontalNormalizedPosition(-2);
    EXPECT_NEAR(view->HorizontalNormalizedPosition(), 0, 1e-4);
    view->SetVerticalNormalizedPosition(NAN);
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 0, 1e-4);

    // The content hangs under a half-size holder: its anchored units are worth half as much.
    SceneObject& holder = MakeRect("Holder", window, {0, 0}, {400, 200});
    holder.SetLocalScale({0.5f, 0.5f, 1});
    content.SetParent(&holder, false);
    view->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(view->HorizontalNormalizedPosition(), 0.5f, 1e-4);
}

TEST_F(ScrollViewTest, ADragMovesTheContentWithTheFingerWithinItsBounds) {
    // A press on a child of the content still drags the view.
    MakeImage("Entry", content, {0, 0}, {200, 200});
    Down({200, 200});
    MoveTo({100, 220});  // 100 left and 20 up
    Frame();
    EXPECT_NEAR(ContentRect().anchoredPosition.x, -100, 1e-3);
    EXPECT_NEAR(ContentRect().anchoredPosition.y, 0, 1e-3) << "its bottom edge already shows: no further up";
    EXPECT_NEAR(view->HorizontalNormalizedPosition(), 0.1f, 1e-4);

    MoveTo({-5000, 220});
    Frame();
    EXPECT_NEAR(view->HorizontalNormalizedPosition(), 1, 1e-4) << "stops at the right edge";
    MoveTo({-5000, 120});
    Frame();
    EXPECT_NEAR(ContentRect().anchoredPosition.y, -100, 1e-3) << "the content follows the finger down";
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 0.25f, 1e-4);

    view->horizontal = false;
    MoveTo({-4000, 120});
    Frame();
    EXPECT_NEAR(view->HorizontalNormalizedPosition(), 1, 1e-4) << "horizontal scrolling switched off";
    Up({-4000, 120});
    Frame();
}

TEST_F(ScrollViewTest, ContentThatFitsDoesNotScroll) {
    ContentRect().sizeDelta = {300, 600};
    ContentRect().anchoredPosition = {20, 0};
    EXPECT_EQ(view->HorizontalNormalizedPosition(), 0);
    view->SetHorizontalNormalizedPosition(1);
    EXPECT_EQ(ContentRect().anchoredPosition.x, 20);
}

TEST_F(ScrollViewTest, WithoutContentNothingMovesAndOneErrorIsLogged) {
    view->content = nullptr;
    view->SetNormalizedPosition({1, 1});
    EXPECT_EQ(view->NormalizedPosition(), (Vec2{0, 0}));
    Down({200, 200});
    MoveTo({100, 100});
    Up({100, 100});
    Frame();
    EXPECT_EQ(Errors().size(), 1u);
}

}  // namespace
}  // namespace engine::uitest
