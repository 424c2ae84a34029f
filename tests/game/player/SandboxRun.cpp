#include "SandboxRun.h"
#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/player/MyPlayer.h"

namespace player_test {

SandboxRun::SandboxRun(float frameTime) {
    run_.SetFrameTime(frameTime);
    // Let the first scene's loader reach the menu first, so it cannot replace the sandbox later.
    auto active = [&] {
        engine::Scene* scene = run_.World().ActiveScene();
        return scene ? scene->Name() : std::string();
    };
    for (int i = 0; i < 600 && active() != "Home"; ++i)
        Frames(1);
    EXPECT_EQ(active(), "Home");
    run_.Load(kSandbox);
    Frames(1);
    EXPECT_EQ(active(), kSandbox);
}

engine::CharacterMotor& SandboxRun::Motor() {
    return *Find("/Player").GetComponent<engine::KinematicMotor>()->Character();
}

MyCharacterController& SandboxRun::Controller() {
    return *Find("/Player").GetComponent<MyCharacterController>();
}

HandShot& SandboxRun::BlueLauncher() {
    return *Find("/Player/Main Camera/Blue Launcher").GetComponent<HandShot>();
}

HandShot& SandboxRun::RedLauncher() {
    return *Find("/Player/Main Camera/Red Launcher").GetComponent<HandShot>();
}

Grimble& SandboxRun::Monster() {
    return *Find("/Grimble").GetComponent<Grimble>();
}

void SandboxRun::HoldMonster() {
    Grimble& monster = Monster();
    monster.SetEnabled(false);
    monster.agent->SetDestination(monster.Object().Position());
}

void SandboxRun::Turn(float degrees) {
    // The camera turns a degree per unit of look input, and a pixel of drag is 0.13 of that.
    Drive("look " + std::to_string(degrees / MyPlayer::kLookSensitivity) + " 0");
    Frames(1);
}

}  // namespace player_test
