// One true reading per press, through real pointer events and frames of the touch scene; the
// registry's set-up, hidden hand buttons, and a scene with a doubled and a missing button.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TouchRun.h"

namespace input_test {
namespace {

using Korvex::InputManager::InputType;

// One entry for each frame that ran, in order, so the length of the list is checked along with the
// values.
std::vector<bool> JumpReadings() {
    std::vector<bool> out;
    for (const Reading& r : PlayerInputProbe::readings)
        out.push_back(r.jump);
    return out;
}

std::vector<bool> CrouchReadings() {
    std::vector<bool> out;
    for (const Reading& r : PlayerInputProbe::readings) {
        // If the first read used up the press, the second would be false in the same frame.
        // Presses are consumed once after reading, not by the read.
        EXPECT_EQ(r.crouchDown, r.crouchUp) << "two reads of one button in one step must agree";
        out.push_back(r.crouchDown);
    }
    return out;
}

// A case plays its input on a fresh run, then compares the list of readings and the hold flag left
// after the last frame.
struct PressCase {
    const char* name;
    // Queues pointer input and runs frames; the probe records one reading per frame.
    std::function<void(TouchRun&)> play;
    // Picks the readings of the button under test; it has to match the button member, which is
    // used only for the hold check.
    std::function<std::vector<bool>()> readings;
    std::vector<bool> expected;
    bool holdAtEnd;
    InputType button;
};

TEST(PressReading, OneTrueReadingPerPress) {
    const std::vector<PressCase> cases = {
        {"tap before the step",
         [](TouchRun& run) {
             // The finger is already up when the first frame reads, so the press has to be
             // latched. It reads true once and false in the next frame.
             run.Tap(kJumpAt);
             run.Frames(2);
         },
         JumpReadings,
         {true, false},
         false,
         InputType::Jump},
        {"finger kept on the button",
         [](TouchRun& run) {
             // The press is consumed in the first frame while the hold stays, which is why the
             // readings turn false but holdAtEnd is true.
             run.Down(kJumpAt);
             run.Frames(3);
         },
         JumpReadings,
         {true, false, false},
         true,
         InputType::Jump},
        {"finger kept, then lifted",
         [](TouchRun& run) {
             run.Down(kJumpAt);
             run.Frames(2);
             // Lifting ends the hold and must not count as another press.
             run.Up(kJumpAt);
             run.Frames(1);
         },
         JumpReadings,
         {true, false, false},
         false,
         InputType::Jump},
        {"two taps between two steps",
         [](TouchRun& run) {
             // The latch is a flag and not a counter, so two taps before one read give a single
             // true reading.
             run.Tap(kJumpAt);
             run.Tap(kJumpAt);
             run.Frames(2);
         },
         JumpReadings,
         {true, false},
         false,
         InputType::Jump},
        {"two taps in two frames",
         [](TouchRun& run) {
             run.Tap(kJumpAt);
             // The frame between the taps consumes the first press, so here the second tap counts
             // again.
             run.Frames(1);
             run.Tap(kJumpAt);
             run.Frames(2);
         },
         JumpReadings,
         {true, true, false},
         false,
         InputType::Jump},
        {"finger slides onto a holdable button",
         [](TouchRun& run) {
             run.Down(kLookAreaAt);
             run.Frames(1);
             // Sliding on sets only the hold of a holdable button. No press began there, so no
             // reading is true.
             run.Move(kCrouchAt);
             run.Frames(2);
         },
         CrouchReadings,
         {false, false, false},
         true,
         InputType::Crouch},
        {"finger slides onto a plain button",
         [](TouchRun& run) {
             run.Down(kLookAreaAt);
             run.Frames(1);
             // A plain button ignores a finger that slides onto it, so neither a press nor a hold
             // results.
             run.Move(kJumpAt);
             run.Frames(2);
         },
         JumpReadings,
         {false, false, false},
         false,
         InputType::Jump},
        {"finger slides off a holdable button",
         [](TouchRun& run) {
             run.Down(kCrouchAt);
             run.Frames(1);
             // Leaving the button ends the hold although the finger is still down.
             run.Move(kLookAreaAt);
             run.Frames(1);
         },
         CrouchReadings,
         {true, false},
         false,
         InputType::Crouch},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        TouchRun run;
        c.play(run);
        EXPECT_EQ(c.readings(), c.expected);
        // Asked after the last frame, so it shows the flag that consuming the press leaves alone.
        EXPECT_EQ(run.Inputs().GetInputHold(c.button), c.holdAtEnd);
        EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
    }
}

TEST(PressReading, ProcessDoneConsumesEveryButton) {
    TouchRun run;
    // The blue hand button starts hidden in this scene and would take no tap without this.
    run.Inputs().ToggleUIHand(Hand::Blue, true);
    int finger = 0;
    // Each tap uses its own finger number, 0 to 3, so the four presses stand for four fingers in
    // one frame.
    for (engine::Vec2 at : {kJumpAt, kCrouchAt, kBlueHandAt, kRedHandAt})
        run.Tap(at, finger++);
    run.Frames(2);
    ASSERT_EQ(PlayerInputProbe::readings.size(), 2u);
    const Reading& pressed = PlayerInputProbe::readings[0];
    // All presses must show in the same reading, and the next one must have none: consuming covers
    // every button, not only those that were read as true.
    EXPECT_TRUE(pressed.jump && pressed.crouchDown && pressed.crouchUp && pressed.blueHand &&
                pressed.redHand);
    const Reading& next = PlayerInputProbe::readings[1];
    EXPECT_FALSE(next.jump || next.crouchDown || next.crouchUp || next.blueHand || next.redHand);
}

TEST(PressReading, RegistryIsCompleteBeforeOtherCreationSteps) {
    TouchRun run;
    // The reader comes first in the file; the registry's execution order puts it ahead.
    EXPECT_TRUE(RegistryProbe::sawBlueHand);
    // The registry must hand out the very component on the scene object, not another one of the
    // same type.
    EXPECT_EQ(run.Inputs().GetInputComponent(InputType::BlueHand).Get(),
              run.Find("/Touch/Blue Hand").GetComponent<Korvex::InputManager::InputComponent>());
}

TEST(PressReading, HandButtonsFollowToggleUIHand) {
    TouchRun run;
    engine::SceneObject& blue = run.Find("/Touch/Blue Hand");
    engine::SceneObject& red = run.Find("/Touch/Red Hand");
    // The starting state the rest of the test depends on: blue hidden and red shown.
    ASSERT_FALSE(blue.ActiveSelf());
    ASSERT_TRUE(red.ActiveSelf());

    // The mace has no button: neither hand button moves, whichever way it is asked.
    for (bool shown : {true, false}) {
        run.Inputs().ToggleUIHand(Hand::Mace, shown);
        EXPECT_FALSE(blue.ActiveSelf());
        EXPECT_TRUE(red.ActiveSelf());
    }

    // Hidden, the blue button takes no tap: what lies beneath it (the look area) does.
    run.Tap(kBlueHandAt);
    run.Frames(1);
    // The tap is spent in this frame, so it cannot show up later when the button appears.
    EXPECT_FALSE(PlayerInputProbe::readings.back().blueHand);

    run.Inputs().ToggleUIHand(Hand::Blue, true);
    EXPECT_TRUE(blue.ActiveSelf());
    run.Tap(kBlueHandAt);
    run.Frames(2);
    // Index 0 is the frame in which blue was still hidden. Index 1 is the first frame after the
    // second tap, and index 2 shows that the press was consumed.
    EXPECT_TRUE(PlayerInputProbe::readings[1].blueHand);
    EXPECT_FALSE(PlayerInputProbe::readings[2].blueHand);

    run.Inputs().ToggleUIHand(Hand::Red, false);
    EXPECT_FALSE(red.ActiveSelf());
    // A tap on the place of the hidden red button must not reach it, although the button was
    // active until now.
    run.Tap(kRedHandAt);
    run.Frames(1);
    EXPECT_FALSE(PlayerInputProbe::readings.back().redHand);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
}

TEST(PressReading, HiddenButtonKeepsItsLatch) {
    TouchRun run;
    // A press latched just before the button is hidden is still read by the next step.
    run.Inputs().GetInputComponent(InputType::RedHand)->OnPointerDown({});
    // Hiding deactivates the object but must not clear its flag. The press was set directly on the
    // component, and no frame runs between it and the hiding.
    run.Inputs().ToggleUIHand(Hand::Red, false);
    run.Frames(1);
    EXPECT_TRUE(PlayerInputProbe::readings.back().redHand);
}

TEST(PressReading, DoubledAndMissingButtonsAreLogged) {
    TouchRun run(1);
    // Takes the errors logged while the run was set up, so the second call below returns only what
    // the later queries add.
    std::vector<std::string> errors = TakeErrors();
    auto logged = [&](const std::string& part) {
        // Counts matches instead of searching for one, so a message that is logged twice fails as
        // well.
        return std::count_if(errors.begin(), errors.end(),
                             [&](const std::string& e) { return e.find(part) != std::string::npos; });
    };
    EXPECT_EQ(logged("/Touch/Second Jump is a second Jump button besides /Touch/Jump"), 1)
        << ::testing::PrintToString(errors);
    EXPECT_EQ(logged("/Touch/Stray has the unknown type 7"), 1) << ::testing::PrintToString(errors);

    auto& inputs = run.Inputs();
    // When two buttons claim the same type, the first one stays registered and keeps working, as
    // the press below shows.
    EXPECT_EQ(inputs.GetInputComponent(InputType::Jump).Get(),
              run.Find("/Touch/Jump").GetComponent<Korvex::InputManager::InputComponent>());
    inputs.GetInputComponent(InputType::Jump)->OnPointerDown({});
    EXPECT_TRUE(inputs.GetInput(InputType::Jump));

    // The missing red button reads as never pressed, and says so once however often it is asked.
    EXPECT_FALSE(inputs.GetInput(InputType::RedHand));
    EXPECT_FALSE(inputs.GetInputHold(InputType::RedHand));
    // Has two effects to check: it must cope with the missing button, and it clears the jump press
    // set above, which the last line verifies.
    inputs.ProcessDone();
    inputs.ToggleUIHand(Hand::Red, true);
    EXPECT_EQ(inputs.GetInputComponent(InputType::RedHand), nullptr);
    errors = TakeErrors();
    // Five calls have touched the missing button by now, yet the list must hold exactly one line.
    EXPECT_EQ(errors, std::vector<std::string>{
                          "InputSystem: the scene has no RedHand button; it reads as never pressed"});
    EXPECT_FALSE(inputs.GetInput(InputType::Jump)) << "ProcessDone still consumes the buttons that exist";
}

}  // namespace
}  // namespace input_test
