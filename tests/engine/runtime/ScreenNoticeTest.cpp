// The notice line: shown at once with its text, gone after its seconds of real time even
// while the game stands still, and shown afresh by a second notice.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/runtime/ScreenNotice.h"
#include "engine/ui/Label.h"

namespace engine {
namespace {

class ScreenNoticeTest : public ::testing::Test {
  protected:
    ScreenNoticeTest() { world.AddSystem(notice); }
    ~ScreenNoticeTest() override { world.RemoveSystem(notice); }
    void Seconds(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5f); ++frame)
            world.Step(1.0f / 60);
    }
    std::string Shown() {
        const SceneObject* text = world.FindByPath("/ScreenNotice/Strip/Text");
        return text && text->ActiveInHierarchy() ? text->GetComponent<Label>()->text : "";
    }

    World world;
    ScreenNotice notice{world};
};

TEST_F(ScreenNoticeTest, ALineStaysFiveSecondsOfRealTimeAndANewOneStartsAgain) {
    EXPECT_EQ(Shown(), "");
    notice.Show("Saved in /tmp/clip.replay");
    EXPECT_EQ(Shown(), "Saved in /tmp/clip.replay");
    world.GetTime().timeScale = 0;
    Seconds(4.5f);
    EXPECT_EQ(Shown(), "Saved in /tmp/clip.replay");
    notice.Show("Saved in /tmp/other.replay");
    Seconds(4.5f);
    EXPECT_EQ(Shown(), "Saved in /tmp/other.replay");
    Seconds(1);
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(notice.Showing());
}

}  // namespace
}  // namespace engine
