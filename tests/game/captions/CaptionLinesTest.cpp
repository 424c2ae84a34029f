// The caption lines on screen: how long each stays and the two-line cap.

#include <gtest/gtest.h>

#include "game/ui/ingame/CaptionLines.h"

namespace {

constexpr float kFrameTime = 0.25f;  // exact in binary, so the frame a line ends on is exact

void Frames(CaptionLines& lines, int count) {
    for (int i = 0; i < count; ++i)
        lines.Tick(kFrameTime);
}

TEST(CaptionLines, ALineStaysForItsCueLengthThenGoes) {
    CaptionLines lines;
    lines.Show("[door opens]", 1.0f);
    Frames(lines, 3);
    EXPECT_EQ(lines.Text(), "[door opens]");
    Frames(lines, 1);
    EXPECT_EQ(lines.Text(), "");
    EXPECT_EQ(lines.Count(), 0u);
}

TEST(CaptionLines, EachLineKeepsItsOwnLength) {
    CaptionLines lines;
    lines.Show("[growl]", 2.0f);
    Frames(lines, 2);
    lines.Show("[alarm]", 0.5f);
    EXPECT_EQ(lines.Text(), "[growl]\n[alarm]");
    Frames(lines, 2);
    EXPECT_EQ(lines.Text(), "[growl]");
    Frames(lines, 4);
    EXPECT_EQ(lines.Text(), "");
}

TEST(CaptionLines, NeverMoreThanTwoTheNewestReplacesTheOldest) {
    CaptionLines lines;
    lines.Show("[footsteps]", 5.0f);
    lines.Show("[growl]", 5.0f);
    lines.Show("[alarm]", 5.0f);
    EXPECT_EQ(lines.Count(), 2u);
    EXPECT_EQ(lines.Text(), "[growl]\n[alarm]");
    lines.Show("[door opens]", 5.0f);
    EXPECT_EQ(lines.Text(), "[alarm]\n[door opens]");
}

}  // namespace
