// The monster glimpsed in the sandbox hall before a chase: the glimpse eighteen metres down the
// hall shows its figure for a moment from when the player first sees it (looking its way, no
// wall between) and takes it away, sooner if the player walks up to it.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "SandboxRun.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/monster/MonsterGlimpse.h"

namespace player_test {
namespace {

int FramesIn(float seconds) {
    return static_cast<int>(std::lround(seconds / kFrame));
}

TEST(MonsterGlimpseTest, ItsMomentBeginsWhenThePlayerSeesItAndEndsSoonerIfTheyComeNear) {
    struct Case {
        const char* what;
        std::function<void(SandboxRun&)> before;                      // it appears
        std::function<void(SandboxRun&, MonsterGlimpse&)> meanwhile;  // after it appeared
        float stillSeenAt;  // seconds after it appeared, or below zero when already gone
        float goneAt;
    };
    auto nothing = [](SandboxRun&) {};
    auto lookAway = [](SandboxRun& sandbox) { sandbox.Turn(180); };
    const Case cases[] = {
        {"the player stands and looks", nothing, [](SandboxRun&, MonsterGlimpse&) {}, 1.1f, 1.3f},
        {"the player runs at it from ten metres", nothing,
         [](SandboxRun& sandbox, MonsterGlimpse&) {
             sandbox.Find("/Player").SetPosition({-3, 0, 8});
             sandbox.Drive("joystick 0 1");
         },
         -1.0f, 0.8f},
        {"it appears again half a second on", nothing,
         [](SandboxRun& sandbox, MonsterGlimpse& glimpse) {
             sandbox.Frames(FramesIn(0.5f));
             glimpse.Appear();
         },
         1.6f, 1.8f},
        // Its moment starts when the player turns to it.
        {"the player looks away and turns to it three seconds on", lookAway,
         [](SandboxRun& sandbox, MonsterGlimpse&) {
             sandbox.Frames(FramesIn(3.0f));
             sandbox.Turn(180);
         },
         4.1f, 4.4f},
        {"the player never looks", lookAway, [](SandboxRun&, MonsterGlimpse&) {}, 9.1f, 9.4f},
        {"a wall hides it until it is taken down three seconds on",
         [](SandboxRun& sandbox) {
             engine::SceneObject& wall = sandbox.Run().World().CreateObject("Screen");
             wall.SetPosition({-1.5f, 1.5f, 9});
             wall.AddComponent<engine::BoxCollider>()->size = {6, 4, 0.2f};
         },
         [](SandboxRun& sandbox, MonsterGlimpse&) {
             sandbox.Frames(FramesIn(3.0f));
             sandbox.Find("/Screen").SetActive(false);
         },
         4.1f, 4.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SandboxRun sandbox;
        sandbox.HoldMonster();
        engine::SceneObject& figure = sandbox.Find("/Grimble Glimpse/Figure");
        auto& glimpse = *sandbox.Find("/Grimble Glimpse").GetComponent<MonsterGlimpse>();
        ASSERT_FALSE(figure.ActiveSelf()) << "hidden until it appears";
        const engine::Time& time = sandbox.Run().World().GetTime();
        c.before(sandbox);
        const double appeared = time.time;
        engine::SceneObject& player = sandbox.Find("/Player");
        float apartWhenGone = -1;  // metres between the player and the glimpse as it went
        auto runTo = [&](float seconds) {
            while (time.time < appeared + seconds - 1e-4) {
                sandbox.Frames(1);
                if (apartWhenGone < 0 && !figure.ActiveSelf())
                    apartWhenGone = engine::Distance(player.Position(), glimpse.Object().Position());
            }
        };
        glimpse.Appear();
        sandbox.Frames(1);
        EXPECT_TRUE(figure.ActiveSelf());
        c.meanwhile(sandbox, glimpse);
        if (c.stillSeenAt > 0) {
            runTo(c.stillSeenAt);
            EXPECT_TRUE(figure.ActiveSelf());
            EXPECT_TRUE(glimpse.IsShowing());
        }
        runTo(c.goneAt);
        EXPECT_FALSE(figure.ActiveSelf());
        EXPECT_FALSE(glimpse.IsShowing());
        // Gone before the player is near: the vanishing distance is 6 m, a frame's run 0.17 m.
        EXPECT_GT(apartWhenGone, 5.5f);
    }
}

}  // namespace
}  // namespace player_test
