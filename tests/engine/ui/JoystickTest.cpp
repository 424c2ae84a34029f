// The on-screen joystick: scaled values from the finger's offset, clamping, release, the
// driver's held value.
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "engine/core/Codec.h"
#include "engine/core/Json.h"
#include "engine/ui/Joystick.h"

namespace engine::uitest {
namespace {

// The stick's half size is 100 units, so an expected value is the finger's offset from the centre
// divided by 100: a press at (250, 150) is offset (50, -50) and gives (0.5, -0.5).
class JoystickTest : public UiTest {
  protected:
    // A 200x200 stick with its centre at (200, 200).
    JoystickTest()
        : canvas(MakeCanvas("Canvas")), stickObject(MakeImage("Stick", canvas, {100, 100}, {200, 200})) {
        stick = stickObject.AddComponent<Joystick>();
    }

    // The value comes from float division and normalising, so it is compared with a small
    // tolerance; the text names the step that failed.
    void ExpectValue(Vec2 expected, const std::string& what) {
        EXPECT_NEAR(stick->Value().x, expected.x, 1e-4) << what;
        EXPECT_NEAR(stick->Value().y, expected.y, 1e-4) << what;
    }

    // Must stay declared before stickObject: members are initialised in declaration order, and the
    // stick is created as a child of this canvas.
    SceneObject& canvas;
    SceneObject& stickObject;
    Joystick* stick = nullptr;
};

TEST_F(JoystickTest, AFingerOnTheStickGivesItsOffsetScaledToTheStick) {
    // The corner offset (100, 100) scales to (1, 1), whose length is about 1.414; divided by that
    // length each axis becomes 0.7071, the square root of a half.
    const float diagonal = std::sqrt(0.5f);
    const struct {
        const char* name;
        Vec2 at;
        Vec2 value;
    } cases[] = {
        {"centre", {200, 200}, {0, 0}},
        {"right edge", {300, 200}, {1, 0}},
        {"left edge", {100, 200}, {-1, 0}},
        {"half way up", {200, 250}, {0, 0.5f}},
        {"inside, down right", {250, 150}, {0.5f, -0.5f}},
        {"corner: clamped to length 1", {300, 300}, {diagonal, diagonal}},
    };
    // The cases share one stick, so each lifts its finger and checks the rest state before the
    // next one presses.
    for (const auto& c : cases) {
        Down(c.at);
        // Down and Up queue input; the stick sees it when the frame runs, so values are checked
        // after Frame().
        Frame();
        ExpectValue(c.value, c.name);
        EXPECT_TRUE(stick->IsGrabbed()) << c.name;
        Up(c.at);
        Frame();
        ExpectValue({0, 0}, std::string(c.name) + ", released");
        EXPECT_FALSE(stick->IsGrabbed());
    }
}

TEST_F(JoystickTest, DraggingBeyondTheEdgeIsClampedAndReleaseReturnsToRest) {
    Down({200, 200});
    MoveTo({260, 200});
    Frame();
    ExpectValue({0.6f, 0}, "inside");
    MoveTo({500, 200});
    Frame();
    ExpectValue({1, 0}, "far right");
    MoveTo({600, 500});  // offset (400, 300): direction (0.8, 0.6)
    Frame();
    ExpectValue({0.8f, 0.6f}, "far up right");
    // No input is queued for this frame, so the value must come from the finger's last known
    // position.
    Frame();
    ExpectValue({0.8f, 0.6f}, "held still, the value stays");
    Up({600, 500});
    Frame();
    ExpectValue({0, 0}, "released");
}

TEST_F(JoystickTest, DeadZoneHandleRangeAndNonSquareSticks) {
    // An offset of 10 scales to 0.1, below the zone, and reads as zero. An offset of 30 reads as
    // the plain 0.3: the zone cuts small values off and does not rescale the rest.
    stick->deadZone = 0.2f;
    Down({210, 200});
    Frame();
    ExpectValue({0, 0}, "inside the dead zone");
    MoveTo({230, 200});
    Frame();
    ExpectValue({0.3f, 0}, "beyond it");
    Up({230, 200});
    stick->deadZone = 0;
    // Offset 50 is 0.5 of the half size; divided by a range of 0.5 it gives 1. The release queued
    // above and the next press are both handled in the following frame, after these settings have
    // changed.
    stick->handleRange = 0.5f;
    Down({250, 200});
    Frame();
    ExpectValue({1, 0}, "half the range reaches full deflection half way");
    Up({250, 200});
    Frame();

    auto* rect = stickObject.GetComponent<RectTransform>();
    rect->sizeDelta = {400, 200};  // now 100..500 x 100..300, centre (300, 200)
    stick->handleRange = 1;
    // The offset (200, 50) over the half sizes (200, 100) gives (1, 0.5). Its length is about
    // 1.118, so the clamped value is about (0.894, 0.447).
    Down({500, 250});
    Frame();
    // Each axis is scaled by its own half size, (1, 0.5), and then clamped to length 1.
    const float length = std::sqrt(1 + 0.25f);
    ExpectValue({1 / length, 0.5f / length}, "clamped to length 1");
}

TEST_F(JoystickTest, OnlyTheGrabbingFingerMovesTheStick) {
    Down({250, 200}, 0);
    // This press also lands on the stick, but finger 0 holds it, so neither the move nor the
    // release of finger 1 may change the value or end the grab.
    Down({200, 300}, 1);
    MoveTo({100, 100}, 1);
    Up({100, 100}, 1);
    Frame();
    ExpectValue({0.5f, 0}, "the second finger changes nothing");
    EXPECT_TRUE(stick->IsGrabbed());
    // Finger 1 is still down on the stick when finger 0 lifts. The grab is decided at the moment
    // of the press, so the stick goes to rest and is not handed over.
    Down({200, 150}, 1);
    Up({250, 200}, 0);
    Frame();
    ExpectValue({0, 0}, "a finger that went down while the stick was held does not take it over");
}

TEST_F(JoystickTest, APressOnAPartOutsideTheStickDoesNotGrabIt) {
    // A knob image that hangs out of the stick's rectangle.
    MakeImage("Knob", stickObject, {150, 150}, {100, 100});  // 250..350 on the canvas
    // The point is on the knob but beyond the stick's own 100..300 square. The knob is a child of
    // the stick, so the press can bubble up to it and has to be refused there.
    Down({320, 320});
    Frame();
    EXPECT_FALSE(stick->IsGrabbed());
    ExpectValue({0, 0}, "outside");
}

TEST_F(JoystickTest, HeldValuesLastUntilChangedOrTakenByAFinger) {
    stick->SetHeld({0.3f, -0.4f});
    Frame();
    Frame();
    ExpectValue({0.3f, -0.4f}, "held across frames");
    // The length is 5, so (3, 4) becomes (0.6, 0.8). No frame runs before the check: a held value
    // is readable at once.
    stick->SetHeld({3, 4});
    ExpectValue({0.6f, 0.8f}, "clamped to length 1");
    stick->SetHeld({NAN, 1});
    ExpectValue({0, 0}, "not a number: at rest");

    stick->SetHeld({1, 0});
    Down({200, 250});
    Frame();
    ExpectValue({0, 0.5f}, "a finger takes over");
    Up({200, 250});
    Frame();
    ExpectValue({0, 0}, "and its release leaves the stick at rest");

    // Through the registry, as the automation driver calls it.
    const TypeInfo& type = TypeRegistry::Global().Of<Joystick>();
    auto ops = type.FindOperations("SetHeld");
    ASSERT_EQ(ops.size(), 1u);
    // The operation takes a plain vector, which refers to no object or asset, so both lookups can
    // answer null.
    struct NoContext : ReadContext {
        SceneObject* ResolveObject(std::string_view) override { return nullptr; }
        std::shared_ptr<const void> ResolveAsset(std::type_index, std::string_view) override {
            return nullptr;
        }
    } context;
    Json nothing;
    // The outer array is the argument list and the inner one is the single vector argument.
    ops[0]->call(static_cast<Component*>(stick), Json::parse("[[0, -1]]"), nothing, context);
    EXPECT_TRUE(nothing.is_null()) << "SetHeld returns nothing";
    WriteContext writer;
    Json value;
    type.FindField("value")->write(static_cast<Component*>(stick), value, writer);
    EXPECT_EQ(value, Json::parse("[0.0, -1.0]"));
}

TEST_F(JoystickTest, HidingTheStickLetsGoOfIt) {
    Down({300, 200});
    Frame();
    ExpectValue({1, 0}, "held");
    // No frame runs between hiding and the checks, so the grab and the value must be dropped by
    // the deactivation itself.
    stickObject.SetActive(false);
    ExpectValue({0, 0}, "hidden");
    EXPECT_FALSE(stick->IsGrabbed());
}

TEST_F(JoystickTest, TheKnobFollowsTheValue) {
    SceneObject& knob = MakeRect("Knob", stickObject, {0, 0}, {50, 50});
    auto* knobRect = knob.GetComponent<RectTransform>();
    // With anchors and pivot at the centre, anchoredPosition is the knob's offset from the middle
    // of the stick, and zero means at rest.
    knobRect->anchorMin = knobRect->anchorMax = knobRect->pivot = {0.5f, 0.5f};
    stick->handle = knobRect;
    Down({250, 150});
    Frame();
    // The value (0.5, -0.5) times the half size of 100 puts the knob right under the finger.
    EXPECT_EQ(knobRect->anchoredPosition, (Vec2{50, -50}));
    Up({250, 150});
    Frame();
    EXPECT_EQ(knobRect->anchoredPosition, (Vec2{0, 0}));
}

}  // namespace
}  // namespace engine::uitest
