// The driver's joystick, look and press commands on the touch scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TouchRun.h"
#include "engine/core/Json.h"
#include "engine/ui/Joystick.h"

namespace input_test {
namespace {

engine::Joystick& StickOf(TouchRun& run) {
    return *run.Find("/Touch/Joystick").GetComponent<engine::Joystick>();
}

TEST(TouchDriver, JoystickHoldsUntilChanged) {
    TouchRun run;
    EXPECT_EQ(run.Drive("joystick 0.5 -0.25"), (engine::Json{{"ok", true}}));
    run.Frames(3);
    EXPECT_EQ(StickOf(run).Value(), (engine::Vec2{0.5f, -0.25f}));
    run.Drive("joystick -1 1");
    run.Frames(1);
    // Each component may reach the edge; the stick clamps the whole to length 1, as a finger's.
    EXPECT_NEAR(StickOf(run).Value().Length(), 1.0f, 1e-5f);
    EXPECT_LT(StickOf(run).Value().x, 0.0f);
    run.Drive("joystick 0 0");
    EXPECT_EQ(StickOf(run).Value(), (engine::Vec2{0, 0}));
}

TEST(TouchDriver, LookArrivesInTheNextFrame) {
    TouchRun run;
    run.Frames(1);
    EXPECT_EQ(run.Drive("look 12 -4"), (engine::Json{{"ok", true}}));
    run.Frames(2);
    ASSERT_EQ(PlayerInputProbe::readings.size(), 3u);
    EXPECT_EQ(PlayerInputProbe::readings[0].look, (engine::Vec2{0, 0}));
    EXPECT_EQ(PlayerInputProbe::readings[1].look, (engine::Vec2{12, -4}));
    EXPECT_EQ(PlayerInputProbe::readings[2].look, (engine::Vec2{0, 0}));
}

TEST(TouchDriver, PressIsOneTapOfThatButton) {
    TouchRun run;
    for (const char* name : {"Jump", "Crouch", "RedHand"})
        EXPECT_EQ(run.Drive(std::string("press ") + name), (engine::Json{{"ok", true}})) << name;
    run.Frames(2);
    ASSERT_EQ(PlayerInputProbe::readings.size(), 2u);
    const Reading& pressed = PlayerInputProbe::readings[0];
    EXPECT_TRUE(pressed.jump);
    EXPECT_TRUE(pressed.crouchDown);
    EXPECT_TRUE(pressed.redHand);
    EXPECT_FALSE(pressed.blueHand);
    const Reading& after = PlayerInputProbe::readings[1];
    EXPECT_FALSE(after.jump || after.crouchDown || after.redHand);
    // The tap went down and up: nothing is left held.
    EXPECT_FALSE(run.Inputs().GetInputHold(Korvex::InputManager::InputType::Jump));

    run.Inputs().ToggleUIHand(Hand::Blue, true);
    run.Drive("press BlueHand");
    run.Frames(1);
    EXPECT_TRUE(PlayerInputProbe::readings.back().blueHand);
}

TEST(TouchDriver, BadCommandsAnswerWithAnError) {
    struct Case {
        const char* line;
        const char* error;  // a part of the answer's error text
    };
    const std::vector<Case> cases = {
        {"joystick 1.5 0", "-1..1"},
        {"joystick 0 -1.01", "-1..1"},
        {"joystick left 0", "X must be a number"},
        {"joystick 0.5", "usage: joystick X Y"},
        {"look 3", "usage: look DX DY"},
        {"look 3 up", "DY must be a number"},
        {"press Fire", "unknown button \"Fire\""},
        {"press", "usage: press"},
        {"press BlueHand", "the BlueHand button is hidden"},
    };
    TouchRun run;
    for (const Case& c : cases) {
        engine::Json answer = run.Drive(c.line);
        EXPECT_EQ(answer.value("ok", true), false) << c.line;
        EXPECT_NE(answer.value("error", std::string()).find(c.error), std::string::npos)
            << c.line << " -> " << answer.dump();
    }
    // Nothing of the refused commands reached the scene.
    run.Frames(1);
    EXPECT_EQ(StickOf(run).Value(), (engine::Vec2{0, 0}));
    const Reading& r = PlayerInputProbe::readings.back();
    EXPECT_FALSE(r.blueHand || r.jump);
    EXPECT_EQ(r.look, (engine::Vec2{0, 0}));
}

TEST(TouchDriver, SceneWithoutTheWidgets) {
    // The broken scene has buttons but no joystick, no look area and no red hand button.
    TouchRun run(1);
    for (const char* line : {"joystick 0 0", "look 1 1", "press RedHand"}) {
        engine::Json answer = run.Drive(line);
        EXPECT_EQ(answer.value("ok", true), false) << line << " -> " << answer.dump();
    }
}

}  // namespace
}  // namespace input_test
