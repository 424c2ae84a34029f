#pragma once
// A run of the mini-game fixture chapter: a fight quest 0, the rock-paper-scissors quest 1
// with an exit door, the wheel quest 2 without one, and a closing fight quest 3.

#include <string>

#include "../GameTestSupport.h"
#include "engine/core/Math.h"
#include "game/minigames/RPSComputer.h"
#include "game/minigames/WheelComputer.h"
#include "game/quests/Door.h"

namespace minigame_test {

inline const std::filesystem::path kContent = game_test::kFixtureContent / "minigames";
constexpr int kRpsQuest = 1;
constexpr int kWheelQuest = 2;

class MiniGameRun : public game_test::GameRun {
  public:
    // Starts the chapter with `currentQuest` saved as the quest in progress.
    explicit MiniGameRun(int currentQuest);

    RPSComputer& Rps() { return *Find("/RPS Computer").GetComponent<RPSComputer>(); }
    WheelComputer& WheelGame() { return *Find("/Wheel Computer").GetComponent<WheelComputer>(); }
    Door& ExitDoor() { return *Find("/Exit Door").GetComponent<Door>(); }
    engine::SceneObject& Arrow() { return Find("/Wheel Computer/Dial/Arrow"); }
    int CurrentQuest() const;

    // A hand (or whatever object is named) flies into a button's trigger volume.
    void Touch(const std::string& buttonPath, const std::string& visitorPath);
    // Frames covering `seconds` of play, rounded up.
    void Seconds(float seconds);
    // One full rock-paper-scissors turn with the blue hand on the named button.
    void PlayTurn(const std::string& button);
    // Stops the pointer at `z` degrees with the blue hand, then waits out the play.
    void PlayWheelAt(float z);
};

}  // namespace minigame_test
