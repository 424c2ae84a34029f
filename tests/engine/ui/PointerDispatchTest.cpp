// Pointer events from the frame's input to the handlers: bubbling, enter/exit, click, drag,
// several fingers, and handlers that change the scene while events are dispatched.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace engine::uitest {
namespace {

using Names = std::vector<std::string>;

// Base of the dispatch tests. Recorders add "Name.event" to one shared list, so a single
// comparison checks both who was called and in what order.
class PointerDispatchTest : public UiTest {
  protected:
    PointerDispatchTest() : canvas(MakeCanvas("Canvas")) {}

    // The minimum is relative to the parent, which is the canvas when none is given. Of two
    // overlapping siblings, the one created later lies on top.
    Recorder* MakeRecorder(const std::string& name, Vec2 min, Vec2 size, SceneObject* parent = nullptr) {
        return MakeImage(name, parent ? *parent : canvas, min, size).AddComponent<Recorder>();
    }
    // Returns the calls so far and leaves the list empty, so the next check sees just what came
    // after this one.
    Names TakeCalls() { return std::exchange(Calls(), {}); }

    SceneObject& canvas;
};

TEST_F(PointerDispatchTest, EventSequencesOfOneFinger) {
    MakeRecorder("A", {0, 0}, {100, 100});
    MakeRecorder("B", {200, 0}, {100, 100});
    const struct {
        const char* name;
        std::function<void()> input;
        Names expected;
    } cases[] = {
        {"tap",
         [&] {
             // The whole tap is queued before one frame, so a press and its release must both
             // survive within the same frame.
             Down({50, 50}), Up({50, 50});
         },
         {"A.enter", "A.down", "A.up", "A.click", "A.exit"}},
        {"a small wiggle is still a click",
         [&] {
             // The finger moves about 5.4 units, which sends a drag but stays within what still
             // counts as a click.
             Down({50, 50}), MoveTo({55, 52}), Up({55, 52});
         },
         {"A.enter", "A.down", "A.drag", "A.up", "A.click", "A.exit"}},
        {"slide from A to B: exit and enter, drag stays with A, no click",
         [&] {
             // The move first updates what is under the finger and then sends the drag. Drag and
             // up go to A, which took the press, while the last exit goes to B, where the finger
             // is.
             Down({50, 50}), MoveTo({250, 50}), Up({250, 50});
         },
         {"A.enter", "A.down", "A.exit", "B.enter", "A.drag", "A.up", "B.exit"}},
        {"slide off A to nothing and back, release on A: dragged too far for a click",
         [&] {
             // The finger ends exactly where it began, so the distance at release is zero. The
             // click is refused because of how far it strayed on the way.
             Down({50, 50}), MoveTo({150, 50}), MoveTo({50, 50}), Up({50, 50});
         },
         {"A.enter", "A.down", "A.exit", "A.drag", "A.enter", "A.drag", "A.up", "A.exit"}},
        {"down on nothing, slide onto A: enter only",
         [&] {
             // Nothing took the press, so there is no target for a drag or an up.
             Down({150, 50}), MoveTo({50, 50}), Up({50, 50});
         },
         {"A.enter", "A.exit"}},
        {"moves without a finger down are no hover",
         [&] {
             MoveTo({50, 50}), MoveTo({250, 50});
         },
         {}},
        {"up without down is ignored",
         [&] {
             Up({50, 50});
         },
         {}},
    };
    for (const auto& c : cases) {
        c.input();
        Frame();
        EXPECT_EQ(TakeCalls(), c.expected) << c.name;
        // A finger left down by one case would change the events of the next, which uses the same
        // two recorders.
        EXPECT_TRUE(events.FingersDown().empty()) << c.name;
    }
}

TEST_F(PointerDispatchTest, EventsArriveInTheFrameAfterTheyWereQueued) {
    MakeRecorder("A", {0, 0}, {100, 100});
    Down({50, 50});
    EXPECT_TRUE(Calls().empty());
    Frame();
    EXPECT_EQ(TakeCalls(), (Names{"A.enter", "A.down"}));
    Frame();
    EXPECT_TRUE(Calls().empty()) << "a held finger sends nothing without moving";
    Up({50, 50});
    Frame();
    EXPECT_EQ(TakeCalls(), (Names{"A.up", "A.click", "A.exit"}));
}

TEST_F(PointerDispatchTest, DragEventsCarryTheMovementSinceThePreviousOne) {
    Recorder* area = MakeRecorder("Area", {0, 0}, {1000, 1000});
    Down({100, 100});
    MoveTo({110, 105});
    Frame();
    // A move to the same place still sends a drag, with zero movement.
    MoveTo({110, 105});
    MoveTo({90, 125});
    Frame();
    Up({90, 125});
    Frame();
    ASSERT_EQ(area->drags.size(), 3u);
    // The movement counts from the previous event, also across frames: (100, 100) to (110, 105) is
    // (10, 5), and later (110, 105) to (90, 125) is (-20, 20).
    EXPECT_EQ(area->drags[0].delta, (Vec2{10, 5}));
    EXPECT_EQ(area->drags[1].delta, (Vec2{0, 0}));
    EXPECT_EQ(area->drags[2].delta, (Vec2{-20, 20}));
    EXPECT_EQ(area->drags[2].position, (Vec2{90, 125}));
}

TEST_F(PointerDispatchTest, EventsBubbleToTheFirstParentThatHandlesThem) {
    // Button (click only) > Label (no handler) ; Panel (drag only) > Button
    SceneObject& panel = MakeImage("Panel", canvas, {0, 0}, {500, 500});
    panel.AddComponent<DragOnly>();
    SceneObject& button = MakeImage("Button", panel, {0, 0}, {200, 100});
    button.AddComponent<ClickOnly>();
    MakeRect("Caption", button, {0, 0}, {200, 100}).AddComponent<Label>();

    Down({50, 50});
    Up({50, 50});
    Frame();
    EXPECT_EQ(TakeCalls(), (Names{"Button.click"})) << "the label hands its tap to the button";

    Down({50, 50});
    MoveTo({60, 50});
    Up({60, 50});
    Frame();
    // Ten units are enough for a drag but still few enough for a click, so one press serves both
    // handlers: each kind of event looks for its own receiver up the parents.
    EXPECT_EQ(TakeCalls(), (Names{"Panel.drag", "Button.click"})) << "drag goes up to the panel, click stays";

    Down({50, 50});
    // (150, 50) is still on the 200 unit wide button, so it is the 100 units of travel that rule
    // out the click, not leaving the button.
    MoveTo({150, 50});
    Up({150, 50});
    Frame();
    EXPECT_EQ(TakeCalls(), (Names{"Panel.drag"})) << "a real drag of the panel is no click of the button";

    // A disabled handler does not count: the event goes on to the next parent.
    button.GetComponent<ClickOnly>()->SetEnabled(false);
    // Gives the panel a click handler, so that there is someone above the disabled one to receive
    // the tap.
    panel.AddComponent<ClickOnly>();
    Down({50, 50});
    Up({50, 50});
    Frame();
    EXPECT_EQ(TakeCalls(), (Names{"Panel.click"}));
}

TEST_F(PointerDispatchTest, AGraphicOnTopWithoutHandlersSwallowsTheTap) {
    MakeRecorder("Under", {0, 0}, {100, 100});
    MakeImage("Blocker", canvas, {0, 0}, {100, 100});
    Down({50, 50});
    Up({50, 50});
    Frame();
    // The tap goes to the topmost graphic and from there up its parents. Under is a sibling of
    // Blocker, not a parent, so it is not asked.
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(PointerDispatchTest, FingersAreIndependent) {
    Recorder* stick = MakeRecorder("Stick", {0, 0}, {300, 300});
    MakeRecorder("Jump", {1500, 0}, {200, 200});
    Down({100, 100}, 0);
    Down({1600, 100}, 1);
    // The two fingers are mixed on purpose: events are handled in the order they were queued, and
    // the press, position and movement are kept apart for each finger.
    MoveTo({150, 100}, 0);
    Up({1600, 100}, 1);
    MoveTo({160, 100}, 0);
    Frame();
    EXPECT_EQ(TakeCalls(), (Names{"Stick.enter", "Stick.down", "Jump.enter", "Jump.down", "Stick.drag",
                                  "Jump.up", "Jump.click", "Jump.exit", "Stick.drag"}));
    EXPECT_EQ(events.FingersDown(), (std::vector<int>{0}));
    ASSERT_EQ(stick->drags.size(), 2u);
    // Measured from finger 0's own last position, 150 to 160, although finger 1 acted at x = 1600
    // in between.
    EXPECT_EQ(stick->drags[1].delta, (Vec2{10, 0}));
    EXPECT_EQ(stick->drags[1].finger, 0);
}

TEST_F(PointerDispatchTest, ASecondDownWithoutUpEndsTheFirstPressWithoutAClick) {
    MakeRecorder("A", {0, 0}, {100, 100});
    Down({50, 50});
    // A second down for a finger already down means its release was lost. The old press is closed
    // with up and exit so that the handler is not left pressed, and a new one begins.
    Down({50, 50});
    Up({50, 50});
    Frame();
    EXPECT_EQ(TakeCalls(), (Names{"A.enter", "A.down", "A.up", "A.exit", "A.enter", "A.down", "A.up",
                                  "A.click", "A.exit"}));
}

TEST_F(PointerDispatchTest, ADisabledButtonIgnoresTapsAndKeepsThemFromWhatIsBeneath) {
    Recorder* beneath = MakeRecorder("Beneath", {0, 0}, {400, 400});
    (void)beneath;
    SceneObject& buttonObject = MakeImage("Button", canvas, {0, 0}, {200, 200});
    auto* button = buttonObject.AddComponent<Button>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });

    Down({100, 100});
    Up({100, 100});
    Frame();
    EXPECT_EQ(clicks, 1);
    // The button stops reacting but its image is still hit, so the tap ends there and does not
    // reach the recorder behind it.
    button->interactable = false;
    Down({100, 100});
    Up({100, 100});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(TakeCalls().empty()) << "the button still stands in front of the recorder";
}

TEST_F(PointerDispatchTest, HandlersMayDeactivateObjectsMidDispatch) {
    // A down handler hides its own object: no click, no exit to the hidden object, and the next
    // tap at that point reaches what was beneath it.
    Recorder* under = MakeRecorder("Under", {0, 0}, {100, 100});
    (void)under;
    Recorder* top = MakeRecorder("Top", {0, 0}, {100, 100});
    top->react = [&](const std::string& event) {
        if (event == "down") top->Object().SetActive(false);
    };
    // Both taps are handled in one frame, so what lies under the finger must be looked up for each
    // event: the second tap has to see that Top is already hidden.
    Down({50, 50});
    Up({50, 50});
    Down({50, 50});
    Up({50, 50});
    Frame();
    EXPECT_EQ(TakeCalls(), (Names{"Top.enter", "Top.down", "Under.enter", "Under.down", "Under.up",
                                  "Under.click", "Under.exit"}));
}

TEST_F(PointerDispatchTest, AClickHandlerThatHidesItsPanelEndsThePressCleanly) {
    // The close button of a panel: its click hides the panel it sits on.
    SceneObject& panel = MakeImage("Panel", canvas, {0, 0}, {500, 500});
    // A child of the panel, so hiding the panel also makes the button inactive while its click is
    // still being dispatched.
    Recorder* close = MakeRecorder("Close", {0, 0}, {100, 100}, &panel);
    close->react = [&](const std::string& event) {
        if (event == "click") panel.SetActive(false);
    };
    Down({50, 50});
    Up({50, 50});
    Frame();
    // The exit that normally follows a click is missing, because its receiver is no longer active.
    EXPECT_EQ(TakeCalls(), (Names{"Close.enter", "Close.down", "Close.up", "Close.click"}));
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(PointerDispatchTest, HandlersMayDestroyObjectsMidDispatch) {
    Recorder* a = MakeRecorder("A", {0, 0}, {100, 100});
    Recorder* b = MakeRecorder("B", {200, 0}, {100, 100});
    // Entering B destroys A, which holds the press: the drag and up have nowhere to go.
    b->react = [&](const std::string& event) {
        // Runs in the middle of a move: A has had its exit, and the drag of that same move is
        // still to come. The dispatcher must find the press target gone and skip it.
        if (event == "enter") world.Destroy(a->Object());
    };
    Down({50, 50});
    MoveTo({250, 50});
    MoveTo({260, 50});
    Up({260, 50});
    Frame();
    // B gets no drag or up although the finger is on it, because the press did not begin there. It
    // gets its exit when the finger lifts.
    EXPECT_EQ(TakeCalls(), (Names{"A.enter", "A.down", "A.exit", "B.enter", "B.exit"}));
    EXPECT_EQ(world.FindByPath("/Canvas/A"), nullptr);

    // A handler that destroys its own object on down; the frame goes on without it.
    b->react = [&](const std::string& event) {
        if (event == "down") world.Destroy(b->Object());
    };
    // B destroys itself in its down handler, so the up, click and exit of this tap are dropped.
    Down({250, 50});
    Up({250, 50});
    Frame();
    EXPECT_EQ(TakeCalls(), (Names{"B.enter", "B.down"}));
    EXPECT_EQ(world.FindByPath("/Canvas/B"), nullptr);
}

TEST_F(PointerDispatchTest, AHandlerThatThrowsIsLoggedAndDispatchGoesOn) {
    Recorder* a = MakeRecorder("A", {0, 0}, {100, 100});
    a->react = [](const std::string& event) {
        if (event == "down") throw std::runtime_error("broken handler");
    };
    Down({50, 50});
    Up({50, 50});
    Frame();
    // A.down is listed although it threw, since the recorder notes the call before it runs the
    // reaction. The press stays valid, so up and click still follow.
    EXPECT_EQ(TakeCalls(), (Names{"A.enter", "A.down", "A.up", "A.click", "A.exit"}));
    auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken handler"), std::string::npos);
}

TEST_F(PointerDispatchTest, ClickObjectTapsTheCentreThroughTheNormalDispatch) {
    SceneObject& play = MakeImage("Play", canvas, {100, 100}, {200, 100});
    play.AddComponent<ClickOnly>();
    std::string whyNot;
    ASSERT_TRUE(events.ClickObject(play, whyNot)) << whyNot;
    EXPECT_TRUE(Calls().empty()) << "the tap belongs to the next frame";
    Frame();
    EXPECT_EQ(TakeCalls(), (Names{"Play.click"}));
    EXPECT_FALSE(world.GetInput().PrimaryPointerDown()) << "a scripted tap is not a touch of finger 0";

    // An overlay over the centre takes the tap.
    MakeImage("Overlay", canvas, {0, 0}, {1920, 1080}).AddComponent<ClickOnly>();
    // True means that the tap was queued, not that the given object will get it. Whatever is on
    // top at the centre receives it, as with a real finger.
    ASSERT_TRUE(events.ClickObject(play, whyNot));
    Frame();
    EXPECT_EQ(TakeCalls(), (Names{"Overlay.click"}));
}

TEST_F(PointerDispatchTest, ClickObjectRefusesObjectsItCannotTap) {
    SceneObject& hidden = MakeImage("Hidden", canvas, {0, 0}, {100, 100});
    hidden.SetActive(false);
    SceneObject& plain = world.CreateObject("Plain", &canvas);
    SceneObject& loose = world.CreateObject("Loose");
    loose.AddComponent<RectTransform>();
    // Each object fails one condition: Hidden is inactive, Plain has no rectangle though it is
    // under a canvas, and Loose has a rectangle but no canvas.
    const struct {
        SceneObject* object;
        const char* reason;
    } cases[] = {
        {&hidden, "object /Canvas/Hidden is inactive"},
        {&plain, "object /Canvas/Plain has no RectTransform"},
        {&loose, "object /Loose is not on a canvas"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a reason left from the previous one cannot pass the
        // check.
        std::string whyNot;
        EXPECT_FALSE(events.ClickObject(*c.object, whyNot));
        EXPECT_EQ(whyNot, c.reason);
    }
}

TEST_F(PointerDispatchTest, QueueDragReachesTheDragHandlerEvenUnderButtons) {
    Recorder* look = MakeRecorder("Look", {960, 0}, {960, 1080});
    // Look is centred at (960 + 480, 540) = (1440, 540), and so is this button, which spans
    // 1340..1540 by 440..640. A drag played as touches at that point would land on the button.
    SceneObject& jump = MakeImage("Jump", canvas, {1340, 440}, {200, 200});  // right over the centre
    jump.AddComponent<ClickOnly>();
    std::string whyNot;
    ASSERT_TRUE(events.QueueDrag(look->Object(), {12, -3}, whyNot)) << whyNot;
    Frame();
    // The drag arrives alone, without enter, down or up, because it is handed to the handler and
    // no finger is simulated.
    EXPECT_EQ(TakeCalls(), (Names{"Look.drag"}));
    ASSERT_EQ(look->drags.size(), 1u);
    EXPECT_EQ(look->drags[0].delta, (Vec2{12, -3}));
    Frame();
    EXPECT_TRUE(TakeCalls().empty()) << "one drag, in one frame";

    // Jump handles clicks and the canvas above it handles nothing, so the search up the parents
    // finds no drag handler and the request is refused with a reason.
    EXPECT_FALSE(events.QueueDrag(jump, {1, 1}, whyNot));
    EXPECT_EQ(whyNot, "nothing on /Canvas/Jump or above it handles drags");
}

}  // namespace
}  // namespace engine::uitest
