// The player's touch controls on screen in the Sandbox: the joystick's base and knob and the
// four buttons with their marks drawn from their pictures exactly where their rectangles lie,
// each mark over its button, and the knob following a finger on the stick.

#include "PaintTestSupport.h"

namespace paint_test {
namespace {

const char* const kControls[] = {"Joystick", "Joystick/Knob", "Jump",      "Jump/Mark",
                                 "Crouch",   "Crouch/Mark",   "Blue Hand", "Blue Hand/Mark",
                                 "Red Hand", "Red Hand/Mark"};

class TouchControlsPaint : public PaintRun {
  protected:
    TouchControlsPaint() { Open("_Game/Scenes/Sandbox"); }
};

TEST_F(TouchControlsPaint, EveryControlIsDrawnFromItsPictureOverItsRectangleWithItsMarkOnTop) {
    const UiDrawList& list = Paint();
    std::optional<DrawnQuad> button;
    for (const char* control : kControls) {
        const std::string path = std::string("/Player/Touch/") + control;
        SCOPED_TRACE(path);
        ASSERT_TRUE(run.Find(path).ActiveInHierarchy());
        std::optional<DrawnQuad> quad = QuadOver(list, PixelsOf(path));
        ASSERT_TRUE(quad.has_value());
        // Above the stand-in's id: a picture that was read, not the stand-in or a flat colour.
        EXPECT_GT(quad->imageId, UiPainter::kFirstSpritePictureId);
        if (std::string(control).find('/') != std::string::npos) {
            EXPECT_GT(quad->firstIndex, button->firstIndex) << "drawn after, so over, what it marks";
        }
        button = quad;
    }
    EXPECT_TRUE(game_test::TakeLog(engine::log::Level::Error).empty());
}

TEST_F(TouchControlsPaint, TheKnobFollowsAFingerOnTheStickToTheEdgeOfTheBase) {
    const std::string stick = "/Player/Touch/Joystick";
    auto knobCentre = [&] {
        std::optional<DrawnQuad> knob = QuadOver(Paint(), PixelsOf(stick + "/Knob"));
        EXPECT_TRUE(knob.has_value());
        return knob ? knob->CentreX() : 0.0f;
    };
    const float still = knobCentre();
    EXPECT_NEAR(still, PixelsOf(stick).Center().x, 0.5f) << "at rest in the middle";
    Finger("down", stick);
    Finger("move", stick, {75, 0});
    EXPECT_NEAR(knobCentre() - still, 75, 0.5f) << "under the finger";
    Finger("move", stick, {400, 0});
    EXPECT_NEAR(knobCentre() - still, 150, 0.5f) << "stopped at the edge of the 300-wide base";
    Finger("up", stick, {400, 0});
    EXPECT_NEAR(knobCentre(), still, 0.5f) << "back in the middle once let go";
}

}  // namespace
}  // namespace paint_test
