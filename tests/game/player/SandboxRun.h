#pragma once
// The sandbox level booted headless with the driver on it, and short ways to the player's parts.

#include <memory>
#include <string>

#include "../GameTestSupport.h"
#include "engine/core/Json.h"
#include "engine/physics/KinematicMotor.h"
#include "game/monster/Grimble.h"
#include "game/player/HandShot.h"
#include "game/player/MyCharacterController.h"

namespace player_test {

inline constexpr const char* kSandbox = "_Game/Scenes/Sandbox";
inline constexpr float kFrame = game_test::kFrameTime;  // one physics step per frame
// The frame rates players run at, and the physics rate, in frames a second.
inline constexpr int kFrameRates[] = {50, 60, 120};

class SandboxRun {
  public:
    // Every frame lasts `frameTime`: the physics step, or a player's frame rate.
    explicit SandboxRun(float frameTime = kFrame);

    game_test::GameRun& Run() { return run_; }
    void Frames(int count) { run_.Frames(count); }
    // One driver command, the game's touch commands included; fails the test on an error.
    engine::Json Drive(const std::string& line) { return run_.Drive(line); }
    engine::SceneObject& Find(const std::string& path) { return run_.Find(path); }

    // The player's character motor, behind its motor component.
    engine::CharacterMotor& Motor();
    MyCharacterController& Controller();
    HandShot& BlueLauncher();
    HandShot& RedLauncher();
    engine::SceneObject& Camera() { return Find("/Player/Main Camera"); }
    Grimble& Monster();
    // The monster stands still, so tests of the player alone are not interrupted by it.
    void HoldMonster();
    // Turns the view by that many degrees through the look area (positive: to the right).
    void Turn(float degrees);
    // Runs frames until the condition holds or the limit is reached; the frames it took.
    template <class Condition>
    int FramesUntil(Condition&& condition, int limit) {
        return game_test::FramesUntil([this] { Frames(1); }, condition, limit);
    }

  private:
    game_test::GameRun run_{game_test::kGameContent};
};

}  // namespace player_test
