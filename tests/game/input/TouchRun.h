#pragma once
// A headless run of the touch fixture: a canvas with a look area, a joystick and the four touch
// buttons (the blue hand one hidden), a stand-in for the player's input bridge that records
// what it reads every frame, and the driver with the player's touch commands.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Codec.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/drive/Driver.h"
#include "engine/runtime/Runtime.h"
#include "game/player/InputSystem.h"

namespace input_test {

inline const std::filesystem::path kTouchContent =
    std::filesystem::path(CLASPRIG_FIXTURES_DIR) / "game" / "input";
constexpr float kFrameTime = 1.0f / 60.0f;

// Button centres in pointer units, as the fixture lays them out.
inline constexpr engine::Vec2 kJumpAt{1775, 175};
inline constexpr engine::Vec2 kCrouchAt{1575, 175};
inline constexpr engine::Vec2 kBlueHandAt{1775, 375};
inline constexpr engine::Vec2 kRedHandAt{1575, 375};
inline constexpr engine::Vec2 kLookAreaAt{1200, 700};

// What the player's input bridge reads in one frame, and the look drag after it.
struct Reading {
    bool jump = false;
    bool crouchDown = false;
    bool crouchUp = false;
    bool blueHand = false;
    bool redHand = false;
    engine::Vec2 look;
};

// Polls the buttons every frame and consumes them, then reads and resets the look area after
// every frame, the way the player's input bridge does.
class PlayerInputProbe : public engine::Component {
  public:
    static inline std::vector<Reading> readings;

    void OnFrame() override;
    void OnAfterFrame() override;
    static void Reflect(engine::TypeBuilder<PlayerInputProbe>& type) { type.Base<engine::Component>(); }
};

// Asks the registry for the hidden blue hand button in its own creation step; it sits before
// the registry in the scene file.
class RegistryProbe : public engine::Component {
  public:
    static inline bool sawBlueHand = false;

    void OnCreate() override;
    static void Reflect(engine::TypeBuilder<RegistryProbe>& type) { type.Base<engine::Component>(); }
};

class TouchRun {
  public:
    // Build index 0 is the touch scene, 1 a scene with a doubled and a missing button.
    explicit TouchRun(int buildIndex = 0);
    ~TouchRun();

    engine::Runtime& Runtime() { return *runtime_; }
    engine::World& World() { return runtime_->GetWorld(); }
    engine::SceneObject& Find(const std::string& path);
    Korvex::InputManager::InputSystem& Inputs();

    void Frames(int count = 1) { runtime_->StepFrames(count, kFrameTime); }
    void Down(engine::Vec2 at, int finger = 0) { Queue(engine::PointerEvent::Type::Down, at, finger); }
    void Move(engine::Vec2 at, int finger = 0) { Queue(engine::PointerEvent::Type::Move, at, finger); }
    void Up(engine::Vec2 at, int finger = 0) { Queue(engine::PointerEvent::Type::Up, at, finger); }
    void Tap(engine::Vec2 at, int finger = 0) {
        Down(at, finger);
        Up(at, finger);
    }

    // The driver's whole answer to one line.
    engine::Json Drive(const std::string& line);

  private:
    void Queue(engine::PointerEvent::Type type, engine::Vec2 at, int finger) {
        World().GetInput().QueuePointer({type, finger, at});
    }

    std::unique_ptr<engine::Runtime> runtime_;
    engine::FixedClock clock_{kFrameTime};
    std::unique_ptr<engine::Driver> driver_;
};

// Error lines written since the last call.
std::vector<std::string> TakeErrors();

}  // namespace input_test
