// The player, the hands and the monster in the sandbox level, driven as a player drives them:
// through the joystick, the look area and the touch buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SandboxRun.h"
#include "engine/core/Json.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneInstantiator.h"
#include "game/audio/SoundManager.h"
#include "game/player/MyPlayer.h"
#include "game/ui/ingame/RevivePanel.h"

namespace player_test {
namespace {

using engine::Vec3;

// Length in the ground plane: y is dropped, so a height difference between two objects does not
// count. For example (3, 7, 4) gives 5.
float Planar(Vec3 v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// Drive fails the test when a command is refused, but "find" reports a missing object in its
// "found" field, so that field is checked separately here.
TEST(SandboxTest, TheLevelIsReachableByNameAndHoldsItsParts) {
    SandboxRun sandbox;
    engine::Json scenes = sandbox.Drive("scenes");
    EXPECT_EQ(scenes["active"], kSandbox);
    for (const char* path :
         {"/Player", "/Decor", "/FreeItem", "/Holdable", "/Grimble", "/GrimblePost", "/IngamePanelManager"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(sandbox.Drive(std::string("find ") + path)["found"].get<bool>());
    }
    EXPECT_EQ(sandbox.Find("/Player").Tag(), "Player");
    for (const char* path : {"/Decor", "/FreeItem", "/Holdable"})
        EXPECT_EQ(sandbox.Find(path).Layer(), 3);
    // The later tests start from this state: the character stands on the floor and both hands are
    // home, so a first press can launch at once.
    EXPECT_TRUE(sandbox.Motor().Grounding().isStableOnGround);
    EXPECT_TRUE(sandbox.BlueLauncher().IsReadyToShot());
    EXPECT_TRUE(sandbox.RedLauncher().IsReadyToShot());
}

// The walk and the jump are the same at every frame rate: the physics steps them.
class AtEachFrameRate : public ::testing::TestWithParam<int> {
  protected:
    int FramesIn(float seconds) const { return static_cast<int>(std::lround(seconds * GetParam())); }
};

TEST_P(AtEachFrameRate, FullJoystickReachesMaxStableMoveSpeed) {
    SandboxRun sandbox(1.0f / static_cast<float>(GetParam()));
    sandbox.HoldMonster();
    // Backwards: the open half of the room lies behind the player.
    sandbox.Drive("joystick 0 -1");
    sandbox.Frames(FramesIn(0.6f));
    Vec3 v = sandbox.Motor().Velocity();
    EXPECT_NEAR(Planar(v), sandbox.Controller().MaxStableMoveSpeed, 0.05f);
    EXPECT_LT(v.z, -9.9f);
    EXPECT_TRUE(sandbox.Motor().Grounding().isStableOnGround);

    // Letting go brings the character to rest.
    sandbox.Drive("joystick 0 0");
    sandbox.Frames(FramesIn(0.6f));
    EXPECT_LT(Planar(sandbox.Motor().Velocity()), 0.05f);
}

// Exercises SetInputs and MoveInputVector by name through the driver. No frame is run between the
// call and the read, so the per-frame input handling gets no chance to replace the vector under
// test.
TEST(SandboxTest, TheDriverHandsTheControllerOneFramesInput) {
    SandboxRun sandbox;
    const struct {
        // CameraRotation is given either as four numbers, a quaternion with [0,0,0,1] for no turn,
        // or as three Euler angles in degrees. Each case sets one stick axis and leaves the other
        // out.
        const char* inputs;
        engine::Json moveInput;
    } cases[] = {
        {R"({"MoveAxisForward":1,"CameraRotation":[0,0,0,1]})", {0.0, 0.0, 1.0}},
        // The camera turned a quarter to the right: forward on the stick walks along +x.
        {R"({"MoveAxisForward":1,"CameraRotation":[0,90,0]})", {1.0, 0.0, 0.0}},
        {R"({"MoveAxisRight":-1,"CameraRotation":[0,0,0,1]})", {-1.0, 0.0, 0.0}},
    };
    for (const auto& c : cases) {
        sandbox.Drive(std::string("call /Player MyCharacterController SetInputs ") + c.inputs);
        engine::Json read = sandbox.Drive("get /Player MyCharacterController MoveInputVector")["value"];
        // The size must be an ASSERT: the loop below indexes three elements and must not run on a
        // shorter answer.
        ASSERT_EQ(read.size(), 3u) << c.inputs;
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(read[i].get<float>(), c.moveInput[i].get<float>(), 1e-5f) << c.inputs << " " << i;
    }
}

TEST_P(AtEachFrameRate, AJumpLeavesAndRegainsTheGround) {
    SandboxRun sandbox(1.0f / static_cast<float>(GetParam()));
    sandbox.HoldMonster();
    float floorY = sandbox.Motor().Position().y;
    sandbox.Drive("press Jump");
    float apex = floorY;
    int landed = sandbox.FramesUntil(
        [&] {
            apex = std::max(apex, sandbox.Motor().Position().y);
            return apex > floorY + 1 && sandbox.Motor().Grounding().isStableOnGround;
        },
        FramesIn(2.0f));
    ASSERT_GT(landed, 0);
    // Up at 10 m/s against 30 m/s²: v² / 2g high, 2v / g in the air.
    EXPECT_NEAR(apex - floorY, 10.0f * 10.0f / 60.0f, 0.15f);
    EXPECT_NEAR(static_cast<float>(landed) / static_cast<float>(GetParam()), 2 * 10.0f / 30.0f, 0.1f);
    EXPECT_NEAR(sandbox.Motor().Position().y, floorY, 0.02f);
    EXPECT_FALSE(sandbox.Controller().JumpConsumed());
}

INSTANTIATE_TEST_SUITE_P(FrameRates, AtEachFrameRate, ::testing::ValuesIn(kFrameRates));

// A second press while falling back: honoured on landing only within the pre-grounding grace.
// The crouch button on the screen: the view goes down and a jump does nothing; pressed again,
// the player stands and jumps as before.
TEST(SandboxTest, TheCrouchButtonLowersTheViewAndKeepsThePlayerOnTheGround) {
    SandboxRun sandbox;
    sandbox.HoldMonster();
    sandbox.Frames(2);
    const float floorY = sandbox.Motor().Position().y;
    const float eyes = sandbox.Camera().Position().y - floorY;
    auto jumpRises = [&] {
        sandbox.Drive("press Jump");
        sandbox.Frames(10);
        const bool rose = sandbox.Motor().Position().y > floorY + 0.5f;
        sandbox.FramesUntil([&] { return sandbox.Motor().Grounding().isStableOnGround; }, 100);
        return rose;
    };

    sandbox.Drive("press Crouch");
    sandbox.Frames(30);
    EXPECT_FLOAT_EQ(sandbox.Motor().CapsuleHeight(), 1.0f);
    EXPECT_NEAR(sandbox.Camera().Position().y - floorY, eyes / 2, 0.1f) << "the view did not go down";
    EXPECT_FALSE(jumpRises()) << "jumped while crouched";

    sandbox.Drive("press Crouch");
    sandbox.Frames(30);
    EXPECT_GT(sandbox.Motor().CapsuleHeight(), 1.0f);
    EXPECT_NEAR(sandbox.Camera().Position().y - floorY, eyes, 0.05f);
    EXPECT_TRUE(jumpRises());
}

// The aim dot shows while a hand is home and ready: one hand out leaves the other ready; with
// both out it goes, and it comes back with them.
TEST(SandboxTest, TheAimDotShowsWhileAHandIsReadyToFire) {
    SandboxRun sandbox;
    sandbox.HoldMonster();
    sandbox.Frames(2);
    engine::SceneObject& dot = sandbox.Find("/Player/Touch/Aim/Dot");
    EXPECT_TRUE(dot.ActiveSelf());
    sandbox.Drive("press BlueHand");
    sandbox.Frames(2);
    EXPECT_TRUE(dot.ActiveSelf()) << "the red hand is still ready";
    sandbox.Drive("press RedHand");
    sandbox.Frames(2);
    EXPECT_FALSE(dot.ActiveSelf()) << "both hands are out";
    EXPECT_GT(sandbox.FramesUntil([&] { return dot.ActiveSelf(); }, 200), 0) << "the hands never came back";
    EXPECT_TRUE(sandbox.BlueLauncher().IsReadyToShot() || sandbox.RedLauncher().IsReadyToShot());
}

// A second press while falling back: honoured on landing only within the pre-grounding grace.
TEST(SandboxTest, PreGroundingGraceTimes) {
    // The table ties frames to seconds: ten frames must last longer than 0.15 s yet fit into 0.3
    // s, so a frame time outside roughly 0.015 to 0.03 s would break the expected results.
    struct Case {
        const char* name;
        float grace;
        int framesEarly;  // the press comes this many frames before the landing frame
        bool jumpsAgain;
    };
    const Case cases[] = {
        {"no grace: an early press is dropped", 0, 4, false},
        {"0.15 s grace, 4 frames early", 0.15f, 4, true},
        {"0.15 s grace, 10 frames early", 0.15f, 10, false},
        {"0.3 s grace, 10 frames early", 0.3f, 10, true},
    };

    // The frame of landing after one jump, measured without a second press.
    auto jump = [](SandboxRun& sandbox) {
        sandbox.HoldMonster();
        sandbox.Drive("press Jump");
        // These frames get the character off the floor. Without them the probe's wait for stable
        // ground could end before the jump has begun.
        sandbox.Frames(3);
    };
    int landing = 0;
    {
        SandboxRun probe;
        jump(probe);
        // The count starts after the three frames inside jump(). The cases below call the same
        // helper first, so their frame numbers share this starting point.
        landing = probe.FramesUntil([&] { return probe.Motor().Grounding().isStableOnGround; }, 100);
    }
    // The earliest press comes ten frames before landing. A landing count of at least 16 leaves
    // six or more airborne frames ahead of it, so the press falls well inside the flight.
    ASSERT_GT(landing, 15);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh level for each case, so that neither the grace time nor a leftover jump carries
        // over to the next one.
        SandboxRun sandbox;
        sandbox.Drive("set /Player MyCharacterController JumpPreGroundingGraceTime " +
                      std::to_string(c.grace));
        jump(sandbox);
        // With a landing count of 40 and framesEarly 4, this runs 36 frames and the press comes
        // with 4 still to go.
        sandbox.Frames(landing - c.framesEarly);
        sandbox.Drive("press Jump");
        bool jumpedAgain = false;
        // Runs past the expected landing by ten frames, which leaves time for a remembered press
        // to take effect after touchdown.
        for (int i = 0; i < c.framesEarly + 10; ++i) {
            sandbox.Frames(1);
            // At the time of the second press the character is on its way down, so an upward speed
            // above 5 means a new jump. The flag stays set because the speed drops again as the
            // character rises.
            if (sandbox.Motor().Velocity().y > 5) jumpedAgain = true;
        }
        EXPECT_EQ(jumpedAgain, c.jumpsAgain);
    }
}

TEST(SandboxTest, BlueHandPushesTheDecorBoxAwayAndComesBack) {
    SandboxRun sandbox;
    sandbox.HoldMonster();
    engine::SceneObject& decor = sandbox.Find("/Decor");
    Vec3 start = decor.Position();
    HandShot& blue = sandbox.BlueLauncher();
    Vec3 home = blue.hand->LocalPosition();

    sandbox.Drive("press BlueHand");
    sandbox.Frames(1);
    EXPECT_FALSE(blue.CanShoot());
    EXPECT_TRUE(blue.IsShot());
    // 7.4 m to the box's face at 30 m/s: about a quarter of a second out.
    EXPECT_NEAR(blue.LastHit().distance, 7.4f, 0.05f);
    int arrived = sandbox.FramesUntil([&] { return blue.CanShoot(); }, 60);
    EXPECT_NEAR(arrived * kFrame, 7.4f / 30, 2 * kFrame);
    // 500 N on the 1 kg box, given in the next step of 0.02 s: 10 m/s into the face the hand
    // hit, less one step of the floor's friction.
    sandbox.Frames(1);
    const Vec3 kick = decor.GetComponent<engine::Rigidbody>()->Velocity();
    EXPECT_NEAR(kick.z, 10.0f, 0.15f);
    EXPECT_LE(kick.z, 10.0f + 1e-3f);
    EXPECT_NEAR(kick.x, 0.0f, 1e-3f);
    int home_ = sandbox.FramesUntil([&] { return blue.IsReadyToShot(); }, 60);
    EXPECT_GT(home_, 0);
    EXPECT_LT(engine::Distance(blue.hand->LocalPosition(), home), 1e-3f);
    EXPECT_EQ(blue.hand->Parent(), &blue.Object());

    sandbox.Frames(10);
    // Pushed away from the player, along the ray.
    EXPECT_GT(decor.Position().z, start.z + 1);
    EXPECT_NEAR(decor.Position().x, start.x, 0.2f);
}

// The arm reaches from the launcher to the hand all the way out and folds away once it is home.
TEST(SandboxTest, TheArmStretchesFromTheLauncherToTheFlyingHand) {
    SandboxRun sandbox;
    sandbox.HoldMonster();
    HandShot& blue = sandbox.BlueLauncher();
    engine::SceneObject& arm = sandbox.Find("/Player/Main Camera/Blue Launcher/Arm");
    // The arm model is one unit long, so its z scale equals its length in metres: with the hand 5
    // m away the scale is 5 and the local point (0, 0, 1) lies 5 m out. The first check covers the
    // length, the second also the direction.
    auto expectArmReachesHand = [&] {
        const Vec3 gap = blue.hand->Position() - arm.Position();
        EXPECT_NEAR(arm.LocalScale().z, gap.Length(), 1e-3f);
        // The model runs along +Z: its far end is where the hand is.
        EXPECT_LT(engine::Distance(arm.TransformPoint({0, 0, 1}), blue.hand->Position()), 1e-2f);
    };
    sandbox.Frames(1);
    EXPECT_LT(arm.LocalScale().z, 1e-2f) << "folded while the hand is home";

    sandbox.Drive("press BlueHand");
    sandbox.Frames(4);
    ASSERT_TRUE(blue.IsShot());
    EXPECT_GT(arm.LocalScale().z, 1.0f);
    expectArmReachesHand();
    // Stops at the hit, the moment when the arm is at its longest, before the hand travels back.
    ASSERT_GT(sandbox.FramesUntil([&] { return blue.CanShoot(); }, 60), 0);
    EXPECT_NEAR(arm.LocalScale().z, 7.4f, 0.5f) << "the length of the shot at the decor box";
    expectArmReachesHand();
    ASSERT_GT(sandbox.FramesUntil([&] { return blue.IsReadyToShot(); }, 60), 0);
    // One more frame lets the arm follow the hand's final position before its length is checked.
    sandbox.Frames(1);
    EXPECT_LT(arm.LocalScale().z, 1e-2f);
}

TEST(SandboxTest, RedHandPullsTheDecorBoxToOneAndAHalfMetresInFrontOfTheCamera) {
    SandboxRun sandbox;
    sandbox.HoldMonster();
    engine::SceneObject& decor = sandbox.Find("/Decor");
    HandShot& red = sandbox.RedLauncher();

    sandbox.Drive("press RedHand");
    ASSERT_GT(sandbox.FramesUntil([&] { return red.CanShoot(); }, 60), 0);
    // The view is not turned during this test, so the point taken at the moment of the hit is
    // still valid when the box arrives.
    Vec3 target = sandbox.Camera().Position() + sandbox.Camera().Forward() * 1.5f;
    // The box and the hand travel back together and arrive in the same frame.
    int back = sandbox.FramesUntil([&] { return red.IsReadyToShot(); }, 60);
    // More than one frame must pass, which shows that the box is drawn in over time and does not
    // jump to its target.
    ASSERT_GT(back, 1);
    EXPECT_LT(engine::Distance(decor.Position(), target), 0.05f);
}

TEST(SandboxTest, AFreeItemSendsTheHandStraightBackUnmoved) {
    SandboxRun sandbox;
    sandbox.HoldMonster();
    sandbox.Turn(90);
    // Checked before firing: with the view off by some degrees the ray could meet something other
    // than the item, and the test would say nothing about free items.
    ASSERT_NEAR(sandbox.Camera().Forward().x, 1.0f, 1e-3f);
    engine::SceneObject& item = sandbox.Find("/FreeItem");
    Vec3 start = item.Position();
    HandShot& blue = sandbox.BlueLauncher();

    sandbox.Drive("press BlueHand");
    float farthest = 0;
    int home = sandbox.FramesUntil(
        [&] {
            // The greatest distance is tracked during the flight, because at the end the hand is
            // home again and its position no longer shows that it ever went out.
            farthest =
                std::max(farthest, engine::Distance(blue.hand->Position(), sandbox.Camera().Position()));
            return blue.IsReadyToShot();
        },
        80);
    ASSERT_GT(home, 0);
    EXPECT_GT(farthest, 7.0f);
    // Compared exactly, without a tolerance: the hit must not nudge the item at all.
    EXPECT_EQ(item.Position(), start);
    EXPECT_EQ(blue.hand->Parent(), &blue.Object());
}

TEST(SandboxTest, AHoldableKeepsTheHandUntilTheNextPress) {
    SandboxRun sandbox;
    sandbox.HoldMonster();
    sandbox.Turn(-90);
    ASSERT_NEAR(sandbox.Camera().Forward().x, -1.0f, 1e-3f);
    engine::SceneObject& holdable = sandbox.Find("/Holdable");
    HandShot& blue = sandbox.BlueLauncher();

    sandbox.Drive("press BlueHand");
    ASSERT_GT(sandbox.FramesUntil([&] { return blue.CanShoot(); }, 60), 0);
    // A pause long enough for a returning hand to have made progress; a hand that is held must
    // still hang on the object afterwards.
    sandbox.Frames(50);
    EXPECT_EQ(blue.hand->Parent(), &holdable);
    // A holding hand has both CanShoot and IsShot true. That sets it apart from a returning hand,
    // where IsShot is already false, and it is the state in which the next press calls the hand
    // back.
    EXPECT_TRUE(blue.IsShot());
    EXPECT_FALSE(blue.IsReadyToShot());

    // Held objects carry the hand along.
    holdable.SetPosition(holdable.Position() + Vec3{0, 0, 2});
    sandbox.Frames(1);
    EXPECT_EQ(blue.hand->Parent(), &holdable);

    sandbox.Drive("press BlueHand");
    sandbox.Frames(1);
    // The hand belongs to the launcher again as soon as the recall starts, while the flight home
    // is still to come.
    EXPECT_EQ(blue.hand->Parent(), &blue.Object());
    EXPECT_FALSE(blue.IsShot());
    EXPECT_GT(sandbox.FramesUntil([&] { return blue.IsReadyToShot(); }, 60), 0);
}

// Covers the two phases in which a press is dropped: on the way out CanShoot is false, and on the
// way home CanShoot is true but the hand is not yet ready.
TEST(SandboxTest, PressesWhileAHandFliesOrReturnsAreIgnored) {
    SandboxRun sandbox;
    sandbox.HoldMonster();
    HandShot& blue = sandbox.BlueLauncher();
    HandShot& red = sandbox.RedLauncher();

    // Both buttons in one frame: both hands go, and presses during the flight change nothing.
    sandbox.Drive("press BlueHand");
    sandbox.Drive("press RedHand");
    sandbox.Frames(1);
    EXPECT_TRUE(blue.IsShot());
    EXPECT_TRUE(red.IsShot());
    sandbox.Frames(2);
    sandbox.Drive("press BlueHand");
    sandbox.Frames(1);
    EXPECT_FALSE(blue.CanShoot());
    EXPECT_GT(sandbox.FramesUntil([&] { return blue.CanShoot(); }, 60), 0);
    // The blue hand pushed the box and is on its way home: another press is lost.
    EXPECT_FALSE(blue.IsShot());
    sandbox.Drive("press BlueHand");
    sandbox.Frames(1);
    EXPECT_FALSE(blue.IsShot());
    EXPECT_GT(sandbox.FramesUntil([&] { return blue.IsReadyToShot(); }, 60), 0);
}

// The monsters hold still for two seconds after the level opens and after a revive.
constexpr int kGraceFrames = static_cast<int>(2.0f / kFrame);

TEST(SandboxTest, TheMonsterCatchesAStandingPlayerAndARevivePutsItBackAtItsPost) {
    SandboxRun sandbox;
    engine::SceneObject& monster = sandbox.Find("/Grimble");
    engine::SceneObject& player = sandbox.Find("/Player");
    engine::SceneObject& panel = sandbox.Find("/Panels/Revive Panel");
    float startDistance = Planar(monster.Position() - player.Position());
    EXPECT_GE(startDistance, 15.0f);
    ASSERT_FALSE(panel.ActiveSelf());

    // It holds still for its grace after the level opens, then comes.
    sandbox.Frames(kGraceFrames + 100);
    float closer = Planar(monster.Position() - player.Position());
    EXPECT_LT(closer, startDistance - 4);

    int caught = sandbox.FramesUntil([&] { return panel.ActiveSelf(); }, 1500);
    ASSERT_GT(caught, 0);
    EXPECT_LT(Planar(monster.Position() - player.Position()), 1.5f);
    // The revive panel freezes the level: the monster stands where it caught the player.
    EXPECT_EQ(sandbox.Run().World().GetTime().timeScale, 0);
    Vec3 caughtAt = monster.Position();
    sandbox.Frames(20);
    EXPECT_EQ(monster.Position(), caughtAt);

    RevivePanel::OnRevive(sandbox.Run().World()).Raise();
    engine::SceneObject& post = sandbox.Find("/GrimblePost");
    EXPECT_LT(Planar(monster.Position() - post.Position()), 0.05f);
    EXPECT_NEAR(engine::Dot(monster.Forward(), post.Forward()), 1.0f, 1e-4f);
}

// Degrees between the camera's forward and the way to a point.
float AngleTo(engine::SceneObject& camera, Vec3 point) {
    const Vec3 to = (point - camera.Position()).Normalized();
    return std::acos(std::clamp(engine::Dot(camera.Forward(), to), -1.0f, 1.0f)) * engine::kRadToDeg;
}

TEST(SandboxTest, ACatchTurnsTheViewToTheMonstersEyesForASecondBeforeTheRevivePanel) {
    SandboxRun sandbox;
    Grimble& monster = sandbox.Monster();
    engine::SceneObject& player = sandbox.Find("/Player");
    engine::SceneObject& camera = sandbox.Camera();
    engine::SceneObject& panel = sandbox.Find("/Panels/Revive Panel");
    sandbox.Frames(kGraceFrames + 1);
    ASSERT_FALSE(monster.HoldsStill());

    // It comes from behind the player, who looks the other way.
    Vec3 behind = engine::ProjectOnPlane(-camera.Forward(), Vec3::Up()).Normalized();
    monster.TransportTo(player.Position() + behind * 3, engine::Quat::LookRotation(-behind));
    ASSERT_GT(sandbox.FramesUntil([&] { return monster.IsCatching(); }, 120), 0);
    const Vec3 eyes = monster.Object().Position() + Vec3{0, 2.38f, 0};
    EXPECT_GT(AngleTo(camera, eyes), 90.0f);
    const Vec3 caughtAt = player.Position();

    // Half a second in, the view faces its eyes, the controls do nothing and no panel is up.
    sandbox.Drive("joystick 0 1");
    const int halfSecond = static_cast<int>(std::lround(0.5f / kFrame));
    sandbox.Frames(halfSecond);
    EXPECT_LT(AngleTo(camera, eyes), 3.0f);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_LT(Planar(player.Position() - caughtAt), 0.2f);
    EXPECT_EQ(sandbox.Run().World().GetTime().timeScale, 1);

    // The panel opens once the catch's second is over, and freezes the level as before.
    const int rest = sandbox.FramesUntil([&] { return panel.ActiveSelf(); }, halfSecond * 2);
    EXPECT_NEAR(halfSecond + rest, std::lround(1.0f / kFrame), 1);
    EXPECT_FALSE(monster.IsCatching());
    EXPECT_EQ(sandbox.Run().World().GetTime().timeScale, 0);

    // A revive puts the monster back at its post and gives the player their legs again.
    RevivePanel::OnRevive(sandbox.Run().World()).Raise();
    panel.SetActive(false);
    EXPECT_EQ(sandbox.Run().World().GetTime().timeScale, 1);
    engine::SceneObject& post = sandbox.Find("/GrimblePost");
    EXPECT_LT(Planar(monster.Object().Position() - post.Position()), 0.05f);
    EXPECT_EQ(monster.Object().FindChild("Body")->LocalPosition(), Vec3{});
    const Vec3 revivedAt = player.Position();
    sandbox.Frames(30);
    EXPECT_GT(Planar(player.Position() - revivedAt), 2.0f);
}

// A player walking away slower than the monster runs is caught the moment its body reaches
// them, not shoved along ahead of it.
class MonsterAtEachFrameRate : public ::testing::TestWithParam<int> {
  protected:
    int FramesIn(float seconds) const { return static_cast<int>(std::lround(seconds * GetParam())); }
};

TEST_P(MonsterAtEachFrameRate, APlayerWalkingAwaySlowerThanTheMonsterIsCaughtWhenItReachesThem) {
    // The stick's share of full speed (10 m/s): the monster runs 3.5 m/s. The slowest walks
    // start 3 m from it; a walk nearly as fast as its run (3.2 to 3.4 m/s) starts nearer, so
    // the catch still comes before the hall's far wall.
    struct Walk {
        float stick;
        float startApart;
    };
    for (const Walk walk : {Walk{0.1f, 3.0f}, Walk{0.2f, 3.0f}, Walk{0.25f, 3.0f}, Walk{0.3f, 3.0f},
                            Walk{0.32f, 2.0f}, Walk{0.33f, 1.6f}, Walk{0.34f, 1.2f}}) {
        const float stick = walk.stick;
        SCOPED_TRACE(stick);
        SandboxRun sandbox(1.0f / static_cast<float>(GetParam()));
        Grimble& monster = sandbox.Monster();
        engine::SceneObject& player = sandbox.Find("/Player");
        engine::SceneObject& panel = sandbox.Find("/Panels/Revive Panel");
        sandbox.Frames(FramesIn(Grimble::kGraceSeconds + 0.1f));
        ASSERT_FALSE(monster.HoldsStill());
        ASSERT_EQ(monster.agent->speed, 3.5f);

        // In front of the player, who backs away from it down the hall's long clear lane,
        // east of the pedestal.
        player.SetPosition({4, player.Position().y, 34});
        sandbox.Frames(1);
        const Vec3 start = player.Position();
        monster.TransportTo(start + Vec3{0, 0, walk.startApart}, engine::Quat::Euler(0, 180, 0));
        sandbox.Drive("joystick 0 " + std::to_string(-stick));
        const float walkSpeed = stick * sandbox.Controller().MaxStableMoveSpeed;
        float nearest = walk.startApart;
        int caught = sandbox.FramesUntil(
            [&] {
                nearest = std::min(nearest, Planar(monster.Object().Position() - player.Position()));
                return monster.IsCatching();
            },
            FramesIn(12.0f));
        ASSERT_GT(caught, 0) << "not caught; nearest " << nearest << " m between centres";

        // Caught where the two capsules (0.5 m and 0.4 m round) touch: the monster's run
        // pushed the player out of its body, and the player walked on for the rest of that
        // physics step, ...
        const float touching = 0.5f + sandbox.Motor().CapsuleRadius();
        const float apart = Planar(monster.Object().Position() - player.Position());
        EXPECT_GT(apart, touching - 0.01f);
        EXPECT_LT(apart, touching + engine::CharacterMotor::kSkinWidth + walkSpeed * kFrame + 1e-3f);
        // ... no sooner than the monster could close the gap, ...
        const float seconds = static_cast<float>(caught) / static_cast<float>(GetParam());
        EXPECT_GT(seconds, (walk.startApart - touching) / (3.5f - walkSpeed));
        // ... with the player having only walked, never pushed on ahead of the monster.
        EXPECT_LT(Planar(player.Position() - start), walkSpeed * seconds + 0.05f);
        // The catch plays for 1 s before the revive panel freezes the level.
        EXPECT_FALSE(panel.ActiveSelf());
        ASSERT_GT(sandbox.FramesUntil([&] { return panel.ActiveSelf(); }, FramesIn(1.0f) + 1), 0);
        EXPECT_EQ(sandbox.Run().World().GetTime().timeScale, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, MonsterAtEachFrameRate, ::testing::ValuesIn(kFrameRates));

// Writes down the objects that the monster's body collides with.
class CollisionLog : public engine::Component {
  public:
    std::vector<std::string> others;
    void OnCollisionEnter(const engine::Contact& contact) override {
        // A contact may come without another object, so the pointer is checked before its name is
        // read.
        if (contact.other != nullptr) others.push_back(contact.other->Name());
    }
};

TEST(SandboxTest, ContactWithAnythingButThePlayerOpensNothing) {
    SandboxRun sandbox;
    engine::Register<CollisionLog>("CollisionLog");
    engine::SceneObject& panel = sandbox.Find("/Panels/Revive Panel");
    Grimble& monster = sandbox.Monster();
    auto* collisions = monster.Object().AddComponent<CollisionLog>();
    // Into the decor box on its pedestal, far from the player, and held there by its stopped
    // legs: the monster itself stays switched on, so its contact handler hears the box.
    monster.TransportTo({0, 0, 8}, engine::Quat::Euler(0, 180, 0));
    monster.agent->SetEnabled(false);
    // A disabled monster would leave the panel closed too, and the test would then pass for the
    // wrong reason.
    ASSERT_TRUE(monster.IsActiveAndEnabled());
    sandbox.Frames(5);
    const std::vector<std::string>& hit = collisions->others;
    // Proves that a collision took place; without it, the closed panel below would mean nothing.
    EXPECT_NE(std::find(hit.begin(), hit.end(), "Decor"), hit.end()) << "the monster's body met the box";
    EXPECT_EQ(std::find(hit.begin(), hit.end(), "Player"), hit.end());
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST(SandboxTest, HandsWorkSilentlyWithoutASoundManager) {
    SandboxRun sandbox;
    sandbox.HoldMonster();
    ASSERT_NE(SoundManager::Instance, nullptr);
    sandbox.Run().World().Destroy(SoundManager::Instance->Object());
    // The instance pointer is checked after a frame, which gives the requested destruction time to
    // be carried out.
    sandbox.Frames(1);
    ASSERT_EQ(SoundManager::Instance, nullptr);
    // Empties the log of earlier errors, so that the final comparison sees just what the shot
    // itself produced.
    game_test::TakeLog(engine::log::Level::Error);

    HandShot& blue = sandbox.BlueLauncher();
    sandbox.Drive("press BlueHand");
    sandbox.Frames(1);
    EXPECT_TRUE(blue.IsShot());
    EXPECT_GT(sandbox.FramesUntil([&] { return blue.IsReadyToShot(); }, 80), 0);
    EXPECT_EQ(game_test::TakeLog(engine::log::Level::Error), std::vector<std::string>{});
}

// ShowHand returns whether it had something to show. Index 0 is the blue hand, 1 the red one and 2
// the mace; 3 is out of range and yields false.
TEST(SandboxTest, ShowHandShowsEachLauncherAndItsButtonOnceAndTheMaceEveryTime) {
    SandboxRun sandbox;
    sandbox.HoldMonster();
    engine::SceneObject& launcher = sandbox.BlueLauncher().Object();
    engine::SceneObject& button = sandbox.Find("/Player/Touch/Blue Hand");
    launcher.SetActive(false);
    button.SetActive(false);

    EXPECT_EQ(sandbox.Drive("call /Player StretchHand ShowHand 0")["result"], true);
    EXPECT_TRUE(launcher.ActiveSelf());
    EXPECT_TRUE(button.ActiveSelf());
    EXPECT_TRUE(sandbox.BlueLauncher().IsReadyToShot());
    EXPECT_EQ(sandbox.Drive("call /Player StretchHand ShowHand 0")["result"], false);
    // The red launcher was not hidden at the start of this test, so there is nothing new to show.
    EXPECT_EQ(sandbox.Drive("call /Player StretchHand ShowHand 1")["result"], false);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(sandbox.Drive("call /Player StretchHand ShowHand 2")["result"], true);
    // The mace shares the Red Hand object: showing it swaps the model beneath that hand, which is
    // why the mace is later fired with the red button.
    EXPECT_FALSE(sandbox.Find("/Player/Main Camera/Red Launcher/Red Hand/Red Model").ActiveSelf());
    EXPECT_TRUE(sandbox.Find("/Player/Main Camera/Red Launcher/Red Hand/Mace Model").ActiveSelf());
    EXPECT_EQ(sandbox.Drive("call /Player StretchHand ShowHand 3")["result"], false);

    // The mace has no launcher of its own to fire.
    sandbox.Drive("call /Player StretchHand Shot 2");
    EXPECT_FALSE(sandbox.RedLauncher().IsShot());
    EXPECT_FALSE(sandbox.BlueLauncher().IsShot());
}

TEST(SandboxTest, TheMaceFliesOutShootingAndComesStraightBackWithoutPulling) {
    SandboxRun sandbox;
    sandbox.HoldMonster();
    sandbox.Drive("call /Player StretchHand ShowHand 2");
    HandShot& red = sandbox.RedLauncher();
    engine::SceneObject& decor = sandbox.Find("/Decor");
    // A few frames to settle, so that the start position taken next does not include any movement
    // of the box from before the shot.
    sandbox.Frames(5);
    Vec3 start = decor.Position();

    sandbox.Drive("press RedHand");
    sandbox.Frames(1);
    int flying = 0;
    // Written as a loop because IsMaceShooting must hold in every frame of the flight out. The
    // limit of 60 keeps a hand that never arrives from hanging the test.
    while (!red.CanShoot() && flying < 60) {
        EXPECT_TRUE(red.IsMaceShooting());
        sandbox.Frames(1);
        ++flying;
    }
    // Makes sure the loop body ran several times, since a flight that ended at once would have
    // skipped the checks inside it.
    EXPECT_GT(flying, 5);
    EXPECT_FALSE(red.IsMaceShooting());
    EXPECT_FALSE(red.IsShot());  // on its way back at once
    EXPECT_GT(sandbox.FramesUntil([&] { return red.IsReadyToShot(); }, 60), 0);
    EXPECT_LT(engine::Distance(decor.Position(), start), 0.01f);
}

TEST(SandboxTest, TheCameraTurnsOnlyInFramesWithADrag) {
    SandboxRun sandbox;
    sandbox.HoldMonster();
    engine::Quat before = sandbox.Camera().Rotation();
    sandbox.Frames(5);
    EXPECT_EQ(sandbox.Find("/Player").GetComponent<MyPlayer>()->LookInputVector(), Vec3{});
    EXPECT_LT(engine::Angle(sandbox.Camera().Rotation(), before), 1e-3f);

    sandbox.Drive("look 100 0");
    sandbox.Frames(1);
    Vec3 look = sandbox.Find("/Player").GetComponent<MyPlayer>()->LookInputVector();
    // 100 pixels of drag times 0.13 make 13, and the camera turns by as many degrees.
    EXPECT_NEAR(look.x, 13.0f, 1e-4f);
    EXPECT_EQ(look.y, 0);
    EXPECT_NEAR(engine::Angle(sandbox.Camera().Rotation(), before), 13.0f, 0.05f);
    // The drag counts for a single frame: with no new look command the vector falls back to zero.
    sandbox.Frames(1);
    EXPECT_EQ(sandbox.Find("/Player").GetComponent<MyPlayer>()->LookInputVector(), Vec3{});
}

TEST(SandboxTest, AMonsterDisabledFromTheStartNeverMoves) {
    SandboxRun sandbox;
    // Disabled before its first frame, as a chapter script keeps a monster out of play.
    game_test::GameRun& run = sandbox.Run();
    run.Load(kSandbox);
    Grimble* monster = run.World().FindFirst<Grimble>();
    ASSERT_NE(monster, nullptr);
    monster->SetEnabled(false);
    std::size_t listeners = RevivePanel::OnRevive(sandbox.Run().World()).ListenerCount();
    Vec3 start = monster->Object().Position();
    sandbox.Frames(100);
    EXPECT_LT(Planar(monster->Object().Position() - start), 1e-3f);
    EXPECT_EQ(RevivePanel::OnRevive(sandbox.Run().World()).ListenerCount(), listeners);

    // Once enabled it subscribes and heads for the player from where it stands.
    monster->SetEnabled(true);
    sandbox.Frames(50);
    EXPECT_EQ(RevivePanel::OnRevive(sandbox.Run().World()).ListenerCount(), listeners + 1);
    Vec3 player = run.Find("/Player").Position();
    EXPECT_LT(Planar(monster->Object().Position() - player), Planar(start - player) - 2);
}

TEST(SandboxTest, OneReviveSendsEveryMonsterToItsOwnPost) {
    SandboxRun sandbox;
    engine::World& world = sandbox.Run().World();
    engine::SceneInstantiator instantiator(world, sandbox.Run().Runtime().Assets());
    engine::SceneObject* second = instantiator.InstantiatePrefab("Grimble");
    ASSERT_NE(second, nullptr);
    engine::SceneObject& secondPost = world.CreateObject("Second Post");
    secondPost.SetPosition({-15, 0, 30});
    secondPost.SetEulerAngles({0, 90, 0});
    Grimble& bramble = *second->GetComponent<Grimble>();
    bramble.player = &sandbox.Find("/Player");
    bramble.lastQuestPos = &secondPost;
    bramble.TransportTo({-10, 0, 20}, {});

    sandbox.Frames(kGraceFrames + 60);
    engine::SceneObject& firstPost = sandbox.Find("/GrimblePost");
    engine::SceneObject& grimble = sandbox.Find("/Grimble");
    ASSERT_GT(Planar(grimble.Position() - firstPost.Position()), 2);
    ASSERT_GT(Planar(second->Position() - secondPost.Position()), 2);

    RevivePanel::OnRevive(sandbox.Run().World()).Raise();
    EXPECT_LT(Planar(grimble.Position() - firstPost.Position()), 0.05f);
    EXPECT_LT(Planar(second->Position() - secondPost.Position()), 0.05f);
    EXPECT_NEAR(engine::Dot(second->Forward(), secondPost.Forward()), 1.0f, 1e-4f);

    // A destroyed monster stops listening.
    std::size_t listeners = RevivePanel::OnRevive(sandbox.Run().World()).ListenerCount();
    world.Destroy(*second);
    sandbox.Frames(1);
    EXPECT_EQ(RevivePanel::OnRevive(sandbox.Run().World()).ListenerCount(), listeners - 1);
}

}  // namespace
}  // namespace player_test
