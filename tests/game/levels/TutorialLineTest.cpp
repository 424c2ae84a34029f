// The tutorial lines of a first play, through the controls a player touches: each shows while
// its control is on screen, hides under the code entry, and fades out for good once that
// control was used.

#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/StyledLabel.h"
#include "game/ui/menu/MenuUI.h"

namespace {

class FirstPlay : public game_test::GameRun {
  public:
    FirstPlay() : GameRun(game_test::kGameContent) {
        const int menuFrames = game_test::FramesUntil(
            [this] { Frames(1); }, [this] { return World().FindFirst<MenuUI>() != nullptr; }, 600);
        EXPECT_GT(menuFrames, 0) << "the menu never came";
        Load("_Game/Scenes/Chapter 1");
        Frames(2);
    }
    const engine::StyledLabel& Line(const std::string& name) {
        return *Find("/Ingame UI/Info/Tutorial " + name + "/Text").GetComponent<engine::StyledLabel>();
    }
    bool Shown(const std::string& name) {
        return Find("/Ingame UI/Info/Tutorial " + name).ActiveInHierarchy() && Line(name).Enabled();
    }
};

TEST(TutorialLine, EachLineShowsWithItsControlAndFadesOnceItWasUsed) {
    FirstPlay run;
    EXPECT_TRUE(run.Shown("Move"));
    EXPECT_TRUE(run.Shown("Look"));
    // No hand yet: nothing to fire.
    EXPECT_FALSE(run.Shown("Hands"));

    run.Drive("joystick 0 1");
    run.Frames(10);
    EXPECT_TRUE(run.Shown("Move"));
    EXPECT_LT(run.Line("Move").color.a, 1.0f);
    run.Drive("joystick 0 0");
    run.Frames(60);
    EXPECT_FALSE(run.Shown("Move"));
    EXPECT_TRUE(run.Shown("Look"));

    run.Drive("look 40 0");
    run.Frames(60);
    EXPECT_FALSE(run.Shown("Look"));

    // The first hand brings its button, and with it the line about it.
    run.Find("/Player/Touch/Blue Hand").SetActive(true);
    run.Frames(1);
    EXPECT_TRUE(run.Shown("Hands"));
    EXPECT_EQ(run.Line("Hands").color.a, 1.0f);
    run.Drive("call /Ingame UI IngamePanelManager ActivePasswordEnterPanel true");
    run.Frames(1);
    EXPECT_FALSE(run.Shown("Hands")) << "the line sat on the code entry";
    run.Drive("call /Ingame UI IngamePanelManager ActivePasswordEnterPanel false");
    run.Find("/Ingame UI/Code Entry").SetActive(false);
    run.Frames(1);
    EXPECT_TRUE(run.Shown("Hands"));
    run.Drive("press BlueHand");
    run.Frames(60);
    EXPECT_FALSE(run.Shown("Hands"));
}

}  // namespace
