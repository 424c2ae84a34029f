// The monster's body as a player sees it move in the sandbox hall: it stands while it holds
// still, runs with swinging arms and flapping rags, and lunges when it catches the player.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "SandboxRun.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Animator.h"
#include "game/monster/Grimble.h"

namespace player_test {
namespace {

using engine::Quat;

// Degrees between two rotations.
float DegreesBetween(Quat a, Quat b) {
    const float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(dot, 1.0f)) * engine::kRadToDeg;
}

TEST(MonsterBodyTest, ItStandsRunsAndLungesWithItsArmsAndRagsSwinging) {
    struct Phase {
        const char* what;
        std::function<bool(SandboxRun&)> reached;
        const char* state;
        // The least a part turns over a fifth of a second in this phase, in degrees.
        float armSwing;
        float ragSwing;
    };
    const Phase phases[] = {
        {"holding still in its grace", [](SandboxRun&) { return true; }, "Idle", 0.3f, 0.3f},
        {"running at the player",
         [](SandboxRun& sandbox) {
             return !sandbox.Monster().HoldsStill() && sandbox.Monster().agent->Velocity().Length() > 3.0f;
         },
         "Run", 10.0f, 3.0f},
        {"catching the player", [](SandboxRun& sandbox) { return sandbox.Monster().IsCatching(); }, "Lunge",
         10.0f, 3.0f},
    };
    SandboxRun sandbox;
    game_test::TakeLog(engine::log::Level::Error);
    Grimble& monster = sandbox.Monster();
    // Six metres in front of the player, who stands and waits.
    monster.TransportTo({3, 0, 6}, Quat::Euler(0, 180, 0));
    engine::SceneObject& arm = sandbox.Find("/Grimble/Body/Arm L");
    engine::SceneObject& rag = sandbox.Find("/Grimble/Body/Rag Front L");
    const std::vector<std::string> parts{"Hood",        "Arm L",      "Arm R",      "Rag Front L",
                                         "Rag Front R", "Rag Side L", "Rag Side R", "Rag Back L",
                                         "Rag Back R",  "Cape"};
    for (const std::string& part : parts)
        EXPECT_NE(sandbox.Run().World().FindByPath("/Grimble/Body/" + part), nullptr) << part;
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.what);
        ASSERT_GT(
            sandbox.FramesUntil([&] { return phase.reached(sandbox); }, static_cast<int>(6.0f / kFrame)), 0);
        sandbox.Frames(1);
        EXPECT_EQ(monster.animator->CurrentState(), phase.state);
        const Quat armBefore = arm.LocalRotation();
        const Quat ragBefore = rag.LocalRotation();
        sandbox.Frames(static_cast<int>(std::lround(0.2f / kFrame)));
        EXPECT_GT(DegreesBetween(armBefore, arm.LocalRotation()), phase.armSwing);
        EXPECT_GT(DegreesBetween(ragBefore, rag.LocalRotation()), phase.ragSwing);
    }
    EXPECT_EQ(game_test::TakeLog(engine::log::Level::Error), std::vector<std::string>{});
}

}  // namespace
}  // namespace player_test
