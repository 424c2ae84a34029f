#pragma once
// The interactables level booted headless: a player, two recording quests and one of every
// level object, with short ways to touch things with the body and to fire the hands.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../GameTestSupport.h"
#include "RecordingQuest.h"
#include "engine/core/Json.h"
#include "engine/core/SceneObject.h"
#include "game/player/HandShot.h"
#include "game/player/StretchHand.h"

namespace interactables_test {

inline const std::filesystem::path kLevelContent = game_test::kFixtureContent / "interactables";
inline constexpr float kFrame = game_test::kFrameTime;

class InteractablesRun {
  public:
    // With `savedQuest` above 0 the chapter resumes there, so the quests before it start cleared.
    // Every frame lasts `frameTime`: the physics step, or a player's frame rate.
    explicit InteractablesRun(int savedQuest = 0, float frameTime = kFrame);

    void Frames(int count);
    engine::SceneObject& Find(const std::string& path) { return run_.Find(path); }
    engine::Json Drive(const std::string& line) { return run_.Drive(line); }

    RecordingQuest& Quest(int index);
    engine::SceneObject& Player() { return Find("/Player"); }
    HandShot& BlueLauncher();
    HandShot& RedLauncher();
    StretchHand& Hands();

    // Puts the player's body on the object and lets two physics steps see it.
    void Touch(const std::string& path);
    // Puts both launchers away, so the hands that travel in front of the camera do not come
    // along when the body touches something.
    void HideHands();
    // Takes the body back to the start, out of every trigger volume.
    void StepAway();
    // Turns the view by that many degrees through the look area (positive: to the right).
    void Turn(float degrees);
    // Fires a hand and waits until it reached what it aimed at (at most a second).
    void Shoot(const char* button, HandShot& launcher);

    // Effect clips heard since the last call, in the order they started.
    std::vector<std::string> TakeHeard();

    template <class Condition>
    int FramesUntil(Condition&& condition, int limit) {
        return game_test::FramesUntil([this] { Frames(1); }, condition, limit);
    }

  private:
    void ListenToEffects();

    game_test::GameRun run_;
    std::vector<std::string> heard_;
    std::vector<std::string> lastClips_;
    std::vector<float> lastTimes_;
};

}  // namespace interactables_test
