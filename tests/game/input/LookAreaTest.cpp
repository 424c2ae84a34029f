// The look area reports the last drag movement of the frame and nothing in a frame without one.

#include <gtest/gtest.h>

#include <vector>

#include "TouchRun.h"
#include "engine/ui/Canvas.h"

namespace input_test {
namespace {

std::vector<engine::Vec2> Looks() {
    std::vector<engine::Vec2> out;
    for (const Reading& r : PlayerInputProbe::readings)
        out.push_back(r.look);
    return out;
}

TEST(LookArea, ZeroWithoutDrag) {
    TouchRun run;
    run.Frames(2);
    // A finger resting on the area without moving turns nothing either.
    run.Down(kLookAreaAt);
    run.Frames(2);
    EXPECT_EQ(Looks(), (std::vector<engine::Vec2>{{0, 0}, {0, 0}, {0, 0}, {0, 0}}));
}

TEST(LookArea, LastDragOfTheFrameThenZero) {
    TouchRun run;
    run.Down(kLookAreaAt);
    run.Frames(1);
    // Two moves in one frame: the second one's movement replaces the first one's.
    run.Move(kLookAreaAt + engine::Vec2{30, 10});
    run.Move(kLookAreaAt + engine::Vec2{50, 25});
    run.Frames(2);
    run.Move(kLookAreaAt + engine::Vec2{40, 25});
    run.Frames(1);
    EXPECT_EQ(Looks(), (std::vector<engine::Vec2>{{0, 0}, {20, 15}, {0, 0}, {-10, 0}}));
}

TEST(LookArea, DragStartedElsewhereDoesNotLook) {
    TouchRun run;
    run.Down(kJumpAt);
    run.Frames(1);
    run.Move(kLookAreaAt);
    run.Move(kLookAreaAt + engine::Vec2{40, 0});
    run.Frames(1);
    EXPECT_EQ(Looks(), (std::vector<engine::Vec2>{{0, 0}, {0, 0}}));
}

TEST(LookArea, MovementIsInScreenPixels) {
    // The same swipe across the screen covers twice the pixels on a screen twice as dense.
    {
        TouchRun run;
        run.World().GetScreen().SetSize({3840, 2160});
        run.Down(kLookAreaAt);
        run.Move(kLookAreaAt + engine::Vec2{30, -5});
        run.Frames(1);
        EXPECT_EQ(Looks(), (std::vector<engine::Vec2>{{60, -10}}));
    }
}

}  // namespace
}  // namespace input_test
