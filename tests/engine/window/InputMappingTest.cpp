// Device events as SDL delivers them (pushed onto SDL's own queue and polled back) against what
// they do to the touch widgets and the engine's input: one table row per mapping.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/window/InputMapper.h"
#include "engine/render/window/LookSettings.h"

// The table names only what each row expects; the rest stays at its default.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace engine::render {
namespace {

// What the devices did to the widgets.
class RecordedControls final : public TouchControls {
  public:
    // Overwrites, so a test sees the last value held.
    void HoldStick(Vec2 value) override { stick = value; }
    // Adds the deltas up, so a row states the total over all its motions.
    void Look(Vec2 delta) override {
        look.x += delta.x;
        look.y += delta.y;
    }
    // The map keeps only the last state of each button. The counter also goes up when a call
    // repeats the same state, which the map alone would hide.
    void SetButton(std::string_view button, bool down) override {
        buttons[std::string(button)] = down;
        ++buttonChanges;
    }
    Vec2 stick, look;
    std::map<std::string, bool> buttons;
    int buttonChanges = 0;
};

// SDL sets `repeat` on the key-down events it sends while a key stays held; only the first press
// has 0.
SDL_Event Key(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    return e;
}

// `which` names the mouse. SDL_TOUCH_MOUSEID there marks an event that SDL made from a touch.
SDL_Event MouseButton(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// x and y are the place in the window, used for pointer moves; xrel and yrel are the distance
// moved, used for mouse-look.
SDL_Event MouseMotion(int x, int y, int xrel, int yrel, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = xrel;
    e.motion.yrel = yrel;
    e.motion.which = which;
    return e;
}

// SDL gives touch places as fractions of the window with y down, not as pixels. (0.75, 0.25)
// becomes 0.75 * 1920 = 1440 across and (1 - 0.25) * 1080 = 810 up.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event PadButton(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// SDL's stick y axes grow downwards, so pushing the left stick forward is a negative value.
SDL_Event PadAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

// What a row leaves out is still checked: no stick, no look, no buttons touched, no pointer
// events. The exceptions are keysDown, where only the listed keys are looked at, and
// buttonChanges.
struct Expected {
    Vec2 stick;
    Vec2 look;
    std::map<std::string, bool> buttons;
    std::vector<PointerEvent> pointers;
    std::vector<std::string> keysDown;
    int buttonChanges = -1;  // -1: not checked
};

struct MappingCase {
    const char* name;
    std::vector<SDL_Event> events;
    Expected expected;
    // Passed to the single Update after the row's events; it matters to the right stick, whose
    // look grows with time.
    float frameTime = 1.0f / 60.0f;
    LookSettings look = {};
};

using Type = PointerEvent::Type;
// The largest Sint16, a stick pushed all the way. Its negative still fits, as the type goes down
// to -32768.
constexpr Sint16 kFull = 32767;

// The window is 1280x720 points; pointer space is 1920x1080 with y up.
const MappingCase kCases[] = {
    {"W walks forward", {Key(SDLK_w, true)}, {.stick = {0, 1}}},
    {"the arrows walk too", {Key(SDLK_LEFT, true)}, {.stick = {-1, 0}}},
    {"W and D walk diagonally no faster",
     {Key(SDLK_w, true), Key(SDLK_d, true)},
     {.stick = {0.70710677f, 0.70710677f}}},
    {"S and W cancel", {Key(SDLK_w, true), Key(SDLK_s, true)}, {.stick = {0, 0}}},
    {"letting go of W stops", {Key(SDLK_w, true), Key(SDLK_w, false)}, {.stick = {0, 0}}},
    {"Space holds jump", {Key(SDLK_SPACE, true)}, {.buttons = {{"Jump", true}}}},
    {"Space released lets jump go",
     {Key(SDLK_SPACE, true), Key(SDLK_SPACE, false)},
     {.buttons = {{"Jump", false}}}},
    {"C crouches, Q and E hold the hands",
     {Key(SDLK_c, true), Key(SDLK_q, true), Key(SDLK_e, true)},
     {.buttons = {{"Crouch", true}, {"BlueHand", true}, {"RedHand", true}}}},
    {"a key's auto-repeat presses nothing again",
     {Key(SDLK_SPACE, true), Key(SDLK_SPACE, true, true), Key(SDLK_SPACE, true, true)},
     {.buttons = {{"Jump", true}}, .buttonChanges = 1}},
    {"F1 goes down as a key", {Key(SDLK_F1, true)}, {.keysDown = {"F1"}}},
    {"the left mouse button is finger 0",
     {MouseButton(SDL_BUTTON_LEFT, true, 640, 360), MouseMotion(320, 180, -320, -180),
      MouseButton(SDL_BUTTON_LEFT, false, 320, 180)},
     {.pointers = {{Type::Down, 0, {960, 540}}, {Type::Move, 0, {480, 810}}, {Type::Up, 0, {480, 810}}}}},
    {"the mouse moving with no button down touches nothing", {MouseMotion(100, 100, 5, 5)}, {}},
    {"the right button turns mouse-look on: motion looks",
     {MouseButton(SDL_BUTTON_RIGHT, true, 0, 0), MouseMotion(0, 0, 64, 36), MouseMotion(0, 0, 64, 0)},
     {.look = {192, -54}}},
    {"Tab turns mouse-look on, Escape releases it",
     {Key(SDLK_TAB, true), MouseMotion(0, 0, 10, 0), Key(SDLK_ESCAPE, true), MouseMotion(0, 0, 500, 0)},
     {.look = {15, 0}, .keysDown = {"Tab", "Escape"}}},
    {"mouse-look takes no clicks",
     {Key(SDLK_TAB, true), MouseButton(SDL_BUTTON_LEFT, true, 10, 10)},
     {.keysDown = {"Tab"}}},
    {"look sensitivity and invert-Y scale mouse-look",
     {MouseButton(SDL_BUTTON_RIGHT, true, 0, 0), MouseMotion(0, 0, 64, 36)},
     {.look = {192, 108}},
     1.0f / 60.0f,
     {2.0f, true}},
    {"touch fingers are fingers from 1 in the order they land",
     {Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f), Finger(SDL_FINGERDOWN, 78, 0.75f, 0.25f),
      Finger(SDL_FINGERUP, 77, 0.25f, 0.5f), Finger(SDL_FINGERMOTION, 78, 0.5f, 0.5f)},
     {.pointers = {{Type::Down, 1, {480, 540}},
                   {Type::Down, 2, {1440, 810}},
                   {Type::Up, 1, {480, 540}},
                   {Type::Move, 2, {960, 540}}}}},
    {"the mouse SDL makes from a touch is not a second finger",
     {MouseButton(SDL_BUTTON_LEFT, true, 10, 10, SDL_TOUCH_MOUSEID)},
     {}},
    {"gamepad A jumps, B crouches, shoulders hold the hands",
     {PadButton(SDL_CONTROLLER_BUTTON_A, true), PadButton(SDL_CONTROLLER_BUTTON_B, true),
      PadButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true),
      PadButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true)},
     {.buttons = {{"Jump", true}, {"Crouch", true}, {"BlueHand", true}, {"RedHand", true}}}},
    {"a trigger past half way holds its hand, back under lets go",
     {PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000), PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 20000),
      PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1000)},
     {.buttons = {{"RedHand", true}, {"BlueHand", false}}}},
    {"a hand held by a key and a shoulder stays down until both let go",
     {Key(SDLK_q, true), PadButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true), Key(SDLK_q, false)},
     {.buttons = {{"BlueHand", true}}, .buttonChanges = 1}},
    {"the left stick walks (up is forward)",
     {PadAxis(SDL_CONTROLLER_AXIS_LEFTX, kFull), PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -kFull)},
     {.stick = {0.70710677f, 0.70710677f}}},
    {"the left stick inside its dead zone stands still", {PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 5000)}, {}},
    {"the keys win over the left stick",
     {PadAxis(SDL_CONTROLLER_AXIS_LEFTX, kFull), Key(SDLK_s, true)},
     {.stick = {0, -1}}},
    {"the right stick looks at 900 units a second",
     {PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, kFull), PadAxis(SDL_CONTROLLER_AXIS_RIGHTY, kFull)},
     {.look = {450, -450}},
     0.5f},
};

class InputMappingTest : public ::testing::TestWithParam<MappingCase> {
  protected:
    // Runs once before the first row, so all rows share one SDL and its event queue.
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }
};

TEST_P(InputMappingTest, DeviceEventsReachTheTouchWidgets) {
    const MappingCase& c = GetParam();
    Input input;
    RecordedControls controls;
    // Declared after the input and the controls it works on, so it is destroyed before them.
    InputMapper mapper(input, controls, c.look);
    // Sets the scale from window to pointer space: 1920 / 1280 = 1.5. A click at (320, 180) lands
    // at x 480 and, with y flipped, at (720 - 180) * 1.5 = 810.
    mapper.SetWindowSize(1280, 720);
    // The queue outlives a row, so events left by startup or an earlier row are dropped before
    // this one begins.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // One at a time, as a player's events arrive: SDL drops queued mouse motion when
    // mouse-look switches relative mode, so motion pushed ahead of the toggle would be lost.
    for (SDL_Event event : c.events) {
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative number on error, so a filtered event fails here too.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        SDL_Event polled;
        // Polls until the queue is empty, since SDL may have added events of its own beside the
        // pushed one.
        while (SDL_PollEvent(&polled))
            mapper.Handle(polled);
    }
    // One frame for the whole row. The right stick row gets 0.5 s at 900 units a second, so 450 on
    // each axis, with y negative because the stick is pushed down.
    mapper.Update(c.frameTime);
    // Must come after the row's events and before the pointer events and keys are read from the
    // input.
    input.BeginFrame();

    EXPECT_NEAR(controls.stick.x, c.expected.stick.x, 1e-4f);
    EXPECT_NEAR(controls.stick.y, c.expected.stick.y, 1e-4f);
    // Mouse-look uses the same 1.5 scale: two motions of 64 give 2 * 96 = 192, and 36 down gives
    // -54. With sensitivity 2 and inverted y, a single motion of (64, 36) gives (192, 108).
    EXPECT_NEAR(controls.look.x, c.expected.look.x, 1e-3f);
    EXPECT_NEAR(controls.look.y, c.expected.look.y, 1e-3f);
    // Compares the whole map, so a button the row does not name fails it, and a released button
    // (false) differs from one never touched.
    EXPECT_EQ(controls.buttons, c.expected.buttons);
    // Rows that care about repeats set a count: Space with two auto-repeats must make one change,
    // though the map would look the same after three.
    if (c.expected.buttonChanges >= 0) {
        EXPECT_EQ(controls.buttonChanges, c.expected.buttonChanges);
    }
    const std::vector<PointerEvent>& pointers = input.PointerEvents();
    // Stops the test on a mismatch, because the loop below indexes the expected list by the actual
    // size.
    ASSERT_EQ(pointers.size(), c.expected.pointers.size());
    for (std::size_t i = 0; i < pointers.size(); ++i) {
        EXPECT_EQ(pointers[i].type, c.expected.pointers[i].type) << "pointer event " << i;
        EXPECT_EQ(pointers[i].finger, c.expected.pointers[i].finger) << "pointer event " << i;
        EXPECT_NEAR(pointers[i].position.x, c.expected.pointers[i].position.x, 1e-3f)
            << "pointer event " << i;
        EXPECT_NEAR(pointers[i].position.y, c.expected.pointers[i].position.y, 1e-3f)
            << "pointer event " << i;
    }
    for (const std::string& key : c.expected.keysDown)
        EXPECT_TRUE(input.GetKeyDown(key)) << key;
}

INSTANTIATE_TEST_SUITE_P(Devices, InputMappingTest, ::testing::ValuesIn(kCases), [](const auto& row) {
    std::string name;
    // GoogleTest accepts only letters, digits and underscores in these names, and they must be
    // unique: "F1 goes down as a key" becomes F1_goes_down_as_a_key. Two rows that differ only in
    // punctuation would clash. The cast is needed because isalnum is undefined for negative char
    // values.
    for (const char* p = row.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST(InputMappingReleaseTest, LosingTheDevicesLetsGoOfEverythingHeld) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
    Input input;
    RecordedControls controls;
    InputMapper mapper(input, controls);
    mapper.SetWindowSize(1280, 720);
    // Hands the events straight to the mapper, without SDL's queue. One goes to the stick, one to
    // a button and one to a pointer.
    for (const SDL_Event& e :
         {Key(SDLK_w, true), Key(SDLK_q, true), MouseButton(SDL_BUTTON_LEFT, true, 640, 360)})
        mapper.Handle(e);
    // Runs a frame with everything still held; zero time adds no look from a stick.
    mapper.Update(0);
    mapper.ReleaseEverything();
    input.BeginFrame();
    EXPECT_EQ(controls.stick.Length(), 0);
    // W drives the stick and the mouse a pointer, so the hand is the only button touched. Its
    // entry must be there as false, which shows that it was let go.
    EXPECT_EQ(controls.buttons, (std::map<std::string, bool>{{"BlueHand", false}}));
    // The Down from the press and an Up that no device sent. The Up comes at the mouse's last
    // place: 640 * 1.5 = 960.
    ASSERT_EQ(input.PointerEvents().size(), 2u);
    EXPECT_EQ(input.PointerEvents()[1].type, Type::Up);
    EXPECT_NEAR(input.PointerEvents()[1].position.x, 960, 1e-3f);
    SDL_Quit();
}

TEST(LookSettingsTest, StoredValuesAreReadAndBadOnesFallBackToTheDefaults) {
    // `store` fills the preferences before loading. Sensitivity is stored as a whole percentage,
    // so 250 reads as 2.5. A value that is absent falls back silently; a bad one falls back and
    // logs an error.
    struct Case {
        const char* name;
        std::function<void(PrefStore&)> store;
        float sensitivity;
        bool invertY;
        bool logsError;
    };
    const Case cases[] = {
        {"nothing stored", [](PrefStore&) {}, 1.0f, false, false},
        {"both stored", [](PrefStore& p) { p.SetInt("LookSensitivity", 250), p.SetInt("LookInvertY", 1); },
         2.5f, true, false},
        {"sensitivity as text", [](PrefStore& p) { p.SetString("LookSensitivity", "fast"); }, 1.0f, false,
         true},
        {"sensitivity too low", [](PrefStore& p) { p.SetInt("LookSensitivity", 0); }, 1.0f, false, true},
        {"sensitivity too high", [](PrefStore& p) { p.SetInt("LookSensitivity", 501); }, 1.0f, false, true},
        {"invert neither 0 nor 1", [](PrefStore& p) { p.SetInt("LookInvertY", 2); }, 1.0f, false, true},
    };
    // Switched back on after the loop. The checks between are EXPECTs, which do not leave the test
    // early, so a failed case still gets there.
    log::SetEchoToStderr(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrefStore prefs{std::string(PrefStore::kInMemory)};
        c.store(prefs);
        // Throws away lines logged while storing, so that only those from Load are counted below.
        log::TakeLines();
        const LookSettings settings = LookSettings::Load(prefs);
        EXPECT_FLOAT_EQ(settings.sensitivity, c.sensitivity);
        EXPECT_EQ(settings.invertY, c.invertY);
        bool errors = false;
        // Both keys contain "Look", so errors about other things are ignored. One match is enough,
        // as |= keeps the flag set.
        for (const log::Line& line : log::TakeLines())
            errors |= line.level == log::Level::Error && line.text.find("Look") != std::string::npos;
        EXPECT_EQ(errors, c.logsError);
    }
    log::SetEchoToStderr(true);
}

}  // namespace
}  // namespace engine::render

namespace engine::render {
namespace {

// A gamepad SDL makes up, plugged in and pulled out while the mapper listens.
TEST(GamepadHotPlugTest, APadPluggedInWhilePlayingPressesButtonsAndLetsGoWhenPulledOut) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    Input input;
    RecordedControls controls;
    InputMapper mapper(input, controls);
    // Stands for one frame of the game: handle all that SDL has queued, then update once.
    auto pump = [&] {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            mapper.Handle(event);
        mapper.Update(1.0f / 60.0f);
    };
    // Takes in whatever startup queued before the made-up pad exists.
    pump();
    // Returns a device index, or a negative number on failure. The pad has all the controller axes
    // and buttons and no hats.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // Delivers SDL's notice of the new pad, on which the mapper has to open it.
    pump();
    // SDL finds a joystick by instance ID only once it has been opened, and the test never opens
    // the pad itself, so a non-null result shows that the mapper did.
    SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(pad, nullptr) << "the mapper opened the pad it was told of";

    // Setting a virtual button or axis only stores the value; SDL_JoystickUpdate below turns the
    // stored state into events for the next pump.
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickUpdate();
    pump();
    EXPECT_EQ(controls.buttons, (std::map<std::string, bool>{{"Jump", true}}));
    EXPECT_NEAR(controls.stick.x, 1.0f, 1e-3f);

    // Pulled out with A and the stick still held: the test sends no release, so letting go has to
    // follow from the removal. `pad` must not be used after this.
    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_NEAR(controls.stick.x, 0.0f, 1e-3f) << "a pulled pad's stick lets go";
    EXPECT_EQ(controls.buttons, (std::map<std::string, bool>{{"Jump", false}})) << "and so do its buttons";
    SDL_Quit();
}

}  // namespace
}  // namespace engine::render
