/*
 * Drives a loaded chapter by hand for the mini-game tests: a touch is handed straight to a
 * button's components, then fixed-length frames carry the play to its end. Both play helpers
 * assert that the game is idle, press, check that it became busy, and wait until it is idle again,
 * so plays can be chained.
 */
#include "MiniGameRun.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "game/chapter/GameManager.h"

namespace minigame_test {

MiniGameRun::MiniGameRun(int currentQuest)
    : GameRun(kContent, {{"PlayerData", game_test::ProgressText(0, currentQuest, {})}}) {
    Load("_Game/Scenes/Chapter 1");
}

int MiniGameRun::CurrentQuest() const {
    return GameManager::Instance->CurrentQuest();
}

void MiniGameRun::Touch(const std::string& buttonPath, const std::string& visitorPath) {
    engine::Contact contact;
    contact.other = &Find(visitorPath);
    for (const auto& component : Find(buttonPath).Components())
        component->OnTriggerEnter(contact);
}

void MiniGameRun::Seconds(float seconds) {
    // The small subtraction absorbs float noise before rounding up: a quotient of 5.0000001 still
    // gives 5 frames, not 6.
    Frames(static_cast<int>(std::ceil(seconds / game_test::kFrameTime - 1e-3f)));
}

void MiniGameRun::PlayTurn(const std::string& button) {
    ASSERT_FALSE(Rps().isLoadingResult) << "a turn is already playing";
    Touch("/RPS Computer/" + button, "/Blue Hand");
    ASSERT_TRUE(Rps().isLoadingResult);
    Seconds(2.0f);
    Frames(3);
    ASSERT_FALSE(Rps().isLoadingResult) << "the turn takes two seconds";
}

void MiniGameRun::PlayWheelAt(float z) {
    ASSERT_FALSE(WheelGame().isLoadingResult) << "a play is already in progress";
    // No frame runs between placing the pointer and pressing, since the swing would move it off z.
    Arrow().SetEulerAngles(engine::Vec3{0, 0, z});
    Touch("/Wheel Computer/Button", "/Blue Hand");
    ASSERT_TRUE(WheelGame().isLoadingResult);
    Seconds(2.0f);  // the longest hold: after a win
    Frames(3);
    ASSERT_FALSE(WheelGame().isLoadingResult);
}

}  // namespace minigame_test
