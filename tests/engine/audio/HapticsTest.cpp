// Pulses reach a game controller's rumble motors; without a controller they do nothing quietly.
// A virtual SDL controller stands in for a real one.

#include "engine/audio/Haptics.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Attaches a virtual SDL controller whose rumble callback appends each motor command to a vector
// owned by the test, then sends pulses through Haptics and inspects what arrived. The cases cover
// rising strength, plugging in and out while Haptics is alive, a controller without motors, and
// headless mode. Haptics is created before a controller is attached, since the tests never
// initialise SDL themselves.
struct RumbleRecord {
    Uint16 low;
    Uint16 high;
};

// SDL calls this through a C function pointer, so the vector comes in as userdata. Returning 0
// tells SDL that the rumble worked.
int SDLCALL RecordRumble(void* userdata, Uint16 low, Uint16 high) {
    static_cast<std::vector<RumbleRecord>*>(userdata)->push_back({low, high});
    return 0;
}

class HapticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log::SetEchoToStderr(false);
        log::TakeLines();
    }
    void TearDown() override { log::SetEchoToStderr(true); }

    // A controller with rumble motors; returns its device index.
    int AttachController(std::vector<RumbleRecord>* rumbles, bool withRumble = true) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        // The type and the full axis and button counts make SDL treat the device as a game
        // controller rather than a plain joystick.
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test controller";
        // SDL keeps this pointer, so the vector must live until the controller is detached.
        desc.userdata = rumbles;
        // Without a callback SDL reports a controller that can't rumble.
        desc.Rumble = withRumble ? RecordRumble : nullptr;
        // Gives a negative number on failure, which is why callers check for at least 0 before
        // going on.
        return SDL_JoystickAttachVirtualEx(&desc);
    }
};

TEST_F(HapticsTest, PulsesReachTheControllerStrongerForEachStrength) {
    Haptics haptics(false);
    std::vector<RumbleRecord> rumbles;
    int device = AttachController(&rumbles);
    ASSERT_GE(device, 0) << SDL_GetError();
    EXPECT_TRUE(haptics.HasRumble());

    haptics.Pulse(Haptics::Strength::Light);
    haptics.Pulse(Haptics::Strength::Medium);
    haptics.Pulse(Haptics::Strength::Heavy);
    ASSERT_EQ(rumbles.size(), 3u);
    // Both motors must get strictly stronger from one strength to the next; equal values would
    // fail.
    for (std::size_t i = 1; i < rumbles.size(); ++i) {
        EXPECT_GT(rumbles[i].low, rumbles[i - 1].low) << "pulse " << i;
        EXPECT_GT(rumbles[i].high, rumbles[i - 1].high) << "pulse " << i;
    }
    EXPECT_TRUE(log::TakeLines().empty());
    // Virtual controllers belong to the process, not to the test, so one left attached could be
    // found by a later test.
    SDL_JoystickDetachVirtual(device);
}

TEST_F(HapticsTest, PulsesAreShortAndLongerWhenHeavier) {
    // RumbleFor is static, so durations can be checked without a controller.
    auto light = Haptics::RumbleFor(Haptics::Strength::Light);
    auto heavy = Haptics::RumbleFor(Haptics::Strength::Heavy);
    EXPECT_GT(light.milliseconds, 0u);
    EXPECT_LT(heavy.milliseconds, 250u) << "a pulse, not a buzz";
    EXPECT_GT(heavy.milliseconds, light.milliseconds);
}

TEST_F(HapticsTest, AControllerPluggedInLaterIsFound) {
    Haptics haptics(false);
    haptics.Pulse(Haptics::Strength::Light);  // nothing attached yet
    std::vector<RumbleRecord> rumbles;
    int device = AttachController(&rumbles);
    ASSERT_GE(device, 0) << SDL_GetError();
    haptics.Pulse(Haptics::Strength::Medium);
    // One record, not two: the pulse sent before the controller was attached is dropped, not saved
    // up for it.
    EXPECT_EQ(rumbles.size(), 1u);

    SDL_JoystickDetachVirtual(device);
    // The same Haptics object must notice the loss by itself, as nothing tells it about the
    // detach.
    EXPECT_FALSE(haptics.HasRumble());
    haptics.Pulse(Haptics::Strength::Heavy);  // unplugged: nothing, no error
    EXPECT_TRUE(log::TakeLines().empty());
}

TEST_F(HapticsTest, WithoutRumbleOrHeadlessAPulseDoesNothingAndLogsNoError) {
    {
        Haptics haptics(false);
        std::vector<RumbleRecord> rumbles;
        int device = AttachController(&rumbles, false);
        ASSERT_GE(device, 0) << SDL_GetError();
        EXPECT_FALSE(haptics.HasRumble());
        haptics.Pulse(Haptics::Strength::Heavy);
        SDL_JoystickDetachVirtual(device);
    }
    {
        // The flag asks for headless mode. The first Haptics is already gone, because each half of
        // the test has its own scope.
        Haptics haptics(true);
        EXPECT_FALSE(haptics.HasRumble());
        haptics.Pulse(Haptics::Strength::Heavy);
    }
    // Lines below error level are accepted here, unlike in the other tests, which want an empty
    // log.
    for (const auto& line : log::TakeLines())
        EXPECT_NE(line.level, log::Level::Error) << line.text;
}

}  // namespace
}  // namespace engine
