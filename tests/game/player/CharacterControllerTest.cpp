// The controller's movement and jump rules, run as a level runs them (a motor component with
// the controller beside it, stepped by the runtime's frames) on a bare floor, so that each rule
// shows without the rest of the scene.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "../GameTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/KinematicMotor.h"
#include "game/player/MyCharacterController.h"

namespace {

using engine::CharacterMotor;
using engine::Quat;
using engine::Vec3;

constexpr float kDt = 0.02f;  // the engine's fixed physics step, one per frame here
// Content whose first scene is empty: the rig builds its own level.
const std::filesystem::path kBareContent = std::filesystem::path(CLASPRIG_FIXTURES_DIR) / "components";

void AddBox(engine::World& world, const std::string& name, Vec3 center, Vec3 halfExtents) {
    engine::SceneObject& box = world.CreateObject(name);
    box.SetPosition(center);
    auto* collider = box.AddComponent<engine::BoxCollider>();
    collider->size = halfExtents * 2;
    collider->RefreshShape();
}

// A floor whose top is y = 0 and which ends at x = 10 (a ledge), with a wall standing on the
// far side of a gap at z = 20, and the player on the floor.
MyCharacterController& BuildLevel(engine::World& world) {
    AddBox(world, "Floor", {0, -0.5f, 0}, {10, 0.5f, 10});
    AddBox(world, "Wall", {0, 5, 21}, {30, 20, 0.5f});
    engine::SceneObject& player = world.CreateObject("Player");
    player.SetPosition({0, 0.05f, 0});
    auto* controller = player.AddComponent<MyCharacterController>();
    controller->Motor = player.AddComponent<engine::KinematicMotor>();
    return *controller;
}

struct Rig {
    game_test::GameRun run{kBareContent};
    MyCharacterController& controller{BuildLevel(run.World())};
    CharacterMotor& motor{*controller.Motor->Character()};
    PlayerCharacterInputs inputs;

    // One frame's input, consumed by the next step as the player bridge hands it over.
    void Input(float right, float forward, bool jump = false, Quat camera = {}) {
        inputs = {};
        inputs.MoveAxisRight = right;
        inputs.MoveAxisForward = forward;
        inputs.JumpDown = jump;
        inputs.CameraRotation = camera;
        controller.SetInputs(inputs);
    }
    void Step() { run.Frames(1); }
    void Steps(int count) { run.Frames(count); }
    float PlanarSpeed() const {
        Vec3 v = motor.Velocity();
        return std::sqrt(v.x * v.x + v.z * v.z);
    }
};

TEST(CharacterControllerTest, ConstructionDefaults) {
    MyCharacterController c;
    EXPECT_EQ(c.MaxStableMoveSpeed, 10);
    EXPECT_EQ(c.StableMovementSharpness, 15);
    EXPECT_EQ(c.OrientationSharpness, 10);
    EXPECT_EQ(c.MaxAirMoveSpeed, 10);
    EXPECT_EQ(c.AirAccelerationSpeed, 5);
    EXPECT_FLOAT_EQ(c.Drag, 0.1f);
    EXPECT_FALSE(c.AllowJumpingWhenSliding);
    EXPECT_FALSE(c.AllowDoubleJump);
    EXPECT_FALSE(c.AllowWallJump);
    EXPECT_EQ(c.JumpSpeed, 10);
    EXPECT_EQ(c.JumpPreGroundingGraceTime, 0);
    EXPECT_EQ(c.JumpPostGroundingGraceTime, 0);
    EXPECT_EQ(c.Gravity, (Vec3{0, -30, 0}));
    EXPECT_EQ(c.CrouchedCapsuleHeight, 1);
    EXPECT_EQ(MyCharacterController::scaleOnCrouch, (Vec3{1, 0.5f, 1}));
    EXPECT_EQ(MyCharacterController::scaleOffCrouch, (Vec3{1, 1, 1}));
}

TEST(CharacterControllerTest, FullJoystickWalksAtMaxStableSpeedStraightOrDiagonal) {
    struct Case {
        const char* name;
        float right, forward;
        Quat camera;
        Vec3 heading;  // where the walk must go
    };
    const Case cases[] = {
        {"forward", 0, 1, {}, {0, 0, 1}},
        {"diagonal is clamped", 1, 1, {}, Vec3{1, 0, 1}.Normalized()},
        {"forward follows a turned camera", 0, 1, Quat::Euler(0, 90, 0),
         Quat::Euler(0, 90, 0) * Vec3{0, 0, 1}},
        {"a tilted camera still walks level", 0, 1, Quat::Euler(40, 0, 0), {0, 0, 1}},
        {"half push walks at half speed", 0, 0.5f, {}, {0, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.Input(c.right, c.forward, false, c.camera);
        rig.Steps(20);  // 0.4 s: six time constants of the smoothing
        float expectedSpeed = 10 * c.heading.Length();
        EXPECT_NEAR(rig.PlanarSpeed(), expectedSpeed, 0.05f);
        EXPECT_LE(rig.PlanarSpeed(), 10.0f + 1e-3f);
        Vec3 v = rig.motor.Velocity();
        EXPECT_NEAR(engine::Dot(v.Normalized(), c.heading.Normalized()), 1.0f, 1e-3f);
        EXPECT_TRUE(rig.motor.Grounding().isStableOnGround);
    }
}

TEST(CharacterControllerTest, CameraLookingStraightDownWalksTowardsTheTopOfTheScreen) {
    Rig rig;
    Quat down = Quat::Euler(90, 0, 0);
    ASSERT_NEAR(std::abs((down * Vec3::Forward()).y), 1.0f, 1e-5f);
    rig.Input(0, 1, false, down);
    Vec3 expected = engine::ProjectOnPlane(down * Vec3::Up(), Vec3::Up()).Normalized();
    ASSERT_GT(expected.LengthSquared(), 0.5f);
    EXPECT_NEAR(engine::Dot(rig.controller.MoveInputVector(), expected), 1.0f, 1e-4f);
    EXPECT_NEAR(engine::Dot(rig.controller.LookInputVector(), expected), 1.0f, 1e-4f);
}

TEST(CharacterControllerTest, BodyTurnsTowardsTheCameraHeadingUnlessSharpnessIsZero) {
    for (float sharpness : {10.0f, 0.0f}) {
        SCOPED_TRACE(sharpness);
        Rig rig;
        rig.controller.OrientationSharpness = sharpness;
        rig.Input(0, 0, false, Quat::Euler(0, 90, 0));
        Vec3 target = Quat::Euler(0, 90, 0) * Vec3::Forward();
        rig.Step();
        float afterOne = engine::Dot(rig.motor.CharacterForward(), target);
        rig.Steps(60);
        float afterMany = engine::Dot(rig.motor.CharacterForward(), target);
        if (sharpness > 0) {
            // One step turns by 1 - e^(-10 * 0.02) of the right angle: about 16 degrees.
            EXPECT_NEAR(afterOne, std::sin(90 * (1 - std::exp(-0.2f)) * engine::kDegToRad), 1e-3f);
            EXPECT_NEAR(afterMany, 1.0f, 1e-3f);
        } else {
            EXPECT_NEAR(afterMany, 0.0f, 1e-5f);
        }
        EXPECT_NEAR(rig.motor.CharacterUp().y, 1.0f, 1e-5f);
    }
}

TEST(CharacterControllerTest, AirStepAppliesAirControlThenGravityThenDrag) {
    // Far above the floor: no ground is found, so every step is an air step.
    Rig rig;
    rig.motor.SetPositionAndRotation({0, 50, 0}, {});
    rig.Input(0, 0);
    rig.Step();
    ASSERT_FALSE(rig.motor.Grounding().foundAnyGround);

    // From rest, no input: gravity for one step, divided by 1 + drag * dt.
    Vec3 v{};
    rig.controller.UpdateVelocity(v, kDt);
    EXPECT_NEAR(v.y, -30 * kDt / (1 + 0.1f * kDt), 1e-6f);
    EXPECT_NEAR(v.x, 0, 1e-7f);

    // Full forward: air control closes the horizontal gap by 5 * dt of it, gravity leaves
    // the horizontal part alone, and drag scales everything.
    rig.Input(0, 1);
    v = {0, -3, 2};
    rig.controller.UpdateVelocity(v, kDt);
    float drag = 1 / (1 + 0.1f * kDt);
    EXPECT_NEAR(v.z, (2 + (10 - 2) * 5 * kDt) * drag, 1e-5f);
    EXPECT_NEAR(v.y, (-3 - 30 * kDt) * drag, 1e-5f);

    // Falling for a while: drag bounds the speed well below what gravity alone would give.
    rig.Input(0, 0);
    rig.Steps(25);
    EXPECT_LT(rig.motor.Velocity().y, -10.0f);
    EXPECT_GT(rig.motor.Velocity().y, -30 * 26 * kDt);
}

TEST(CharacterControllerTest, AJumpLeavesTheGroundAndLandsWithTheJumpRestored) {
    Rig rig;
    rig.Input(0, 0);
    rig.Steps(5);
    ASSERT_TRUE(rig.motor.Grounding().isStableOnGround);
    float floorY = rig.motor.Position().y;

    rig.Input(0, 0, true);
    EXPECT_TRUE(rig.controller.JumpRequested());
    rig.Step();
    EXPECT_FALSE(rig.controller.JumpRequested());
    EXPECT_TRUE(rig.controller.JumpConsumed());
    // Taking off from stable ground: no gravity in that step, the full jump speed.
    EXPECT_FLOAT_EQ(rig.motor.Velocity().y, 10);
    EXPECT_GT(rig.motor.Position().y, floorY + 0.15f);

    float apex = rig.motor.Position().y;
    int stepsInAir = 1;
    rig.Input(0, 0);
    do {
        rig.Step();
        apex = std::max(apex, rig.motor.Position().y);
        ++stepsInAir;
        if (stepsInAir == 3) {
            EXPECT_FALSE(rig.motor.Grounding().foundAnyGround);
        }
    } while (!rig.motor.Grounding().isStableOnGround && stepsInAir < 200);
    // v²/2g with a little drag: just under 1.67 m, in about 2v/g = 0.67 s.
    EXPECT_NEAR(apex - floorY, 10.0f * 10.0f / 60.0f, 0.15f);
    EXPECT_NEAR(stepsInAir * kDt, 2 * 10 / 30.0f, 0.08f);
    EXPECT_NEAR(rig.motor.Position().y, floorY, 0.02f);
    EXPECT_FALSE(rig.controller.JumpConsumed());
}

// Grace times: a press before landing waits up to the pre-grounding time; a press after
// walking off the ledge is honoured up to the post-grounding time.
TEST(CharacterControllerTest, GraceTimes) {
    enum class When { BeforeLanding, AfterLeavingLedge };
    struct Case {
        const char* name;
        When when;
        int stepsAway;  // steps before landing / after the first step without ground
        float preGrace, postGrace;
        bool jumps;
    };
    const Case cases[] = {
        {"pre 0: press in the air is dropped", When::BeforeLanding, 3, 0, 0, false},
        {"pre 0.1: press 3 steps early waits", When::BeforeLanding, 3, 0.1f, 0, true},
        {"pre 0.1: press 8 steps early expires", When::BeforeLanding, 8, 0.1f, 0, false},
        {"post 0: first step off the ledge", When::AfterLeavingLedge, 0, 0, 0, true},
        {"post 0: second step off the ledge", When::AfterLeavingLedge, 1, 0, 0, false},
        {"post 0.1: four steps off the ledge", When::AfterLeavingLedge, 4, 0, 0.1f, true},
        {"post 0.1: seven steps off the ledge", When::AfterLeavingLedge, 7, 0, 0.1f, false},
    };

    // How many steps a drop from 3 m takes to land, measured once without any press.
    auto dropRig = [](Rig& rig) {
        rig.motor.SetPositionAndRotation({0, 3, 0}, {});
        rig.Input(0, 0);
    };
    int landingStep = 0;
    {
        Rig probe;
        dropRig(probe);
        while (!probe.motor.Grounding().isStableOnGround) {
            probe.Step();
            ++landingStep;
        }
    }
    ASSERT_GT(landingStep, 10);

    // ... and how many steps walking towards the ledge at x = 10 takes to the first step that
    // finds no ground.
    const Quat kFacingLedge = Quat::Euler(0, 90, 0);
    auto walkRig = [&](Rig& rig) {
        rig.motor.SetPositionAndRotation({8, 0.02f, 0}, {});
        rig.Input(0, 1, false, kFacingLedge);
    };
    int ledgeStep = 0;
    {
        Rig probe;
        walkRig(probe);
        bool grounded = false;
        while (ledgeStep < 200 && !(grounded && !probe.motor.Grounding().foundAnyGround)) {
            probe.Step();
            grounded = grounded || probe.motor.Grounding().isStableOnGround;
            ++ledgeStep;
        }
    }
    ASSERT_GT(ledgeStep, 5);
    ASSERT_LT(ledgeStep, 200);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.controller.JumpPreGroundingGraceTime = c.preGrace;
        rig.controller.JumpPostGroundingGraceTime = c.postGrace;
        bool jumped = false;
        auto stepWatching = [&] {
            rig.Step();
            if (rig.motor.Velocity().y > 5) jumped = true;
        };
        if (c.when == When::BeforeLanding) {
            dropRig(rig);
            for (int i = 1; i <= landingStep + 15; ++i) {
                if (i == landingStep - c.stepsAway + 1) rig.Input(0, 0, true);
                stepWatching();
            }
        } else {
            walkRig(rig);
            for (int i = 1; i <= ledgeStep + c.stepsAway + 5; ++i) {
                if (i == ledgeStep + c.stepsAway) rig.Input(0, 1, true, kFacingLedge);
                stepWatching();
            }
        }
        EXPECT_EQ(jumped, c.jumps);
    }
}

TEST(CharacterControllerTest, DoubleJumpOnceInTheAirAndBackOnLanding) {
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "double jump allowed" : "double jump off");
        Rig rig;
        rig.controller.AllowDoubleJump = allowed;
        rig.Input(0, 0);
        rig.Steps(3);
        rig.Input(0, 0, true);
        rig.Steps(10);  // rising at about 4 m/s now
        float before = rig.motor.Velocity().y;
        rig.Input(0, 0, true);
        rig.Step();
        if (allowed) {
            // The rise so far is replaced by a fresh one at the jump speed.
            EXPECT_FLOAT_EQ(rig.motor.Velocity().y, 10);
            EXPECT_TRUE(rig.controller.DoubleJumpConsumed());
        } else {
            EXPECT_LT(rig.motor.Velocity().y, before);
        }
        // A third press in the same flight does nothing.
        rig.Steps(5);
        before = rig.motor.Velocity().y;
        rig.Input(0, 0, true);
        rig.Step();
        EXPECT_LT(rig.motor.Velocity().y, before);

        rig.Input(0, 0);
        int guard = 0;
        while (!rig.motor.Grounding().isStableOnGround && guard++ < 300)
            rig.Step();
        rig.Step();
        EXPECT_FALSE(rig.controller.JumpConsumed());
        EXPECT_FALSE(rig.controller.DoubleJumpConsumed());
    }
}

TEST(CharacterControllerTest, WallJumpPushesAlongTheWallNormalOnlyWhenAllowed) {
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "wall jump allowed" : "wall jump off");
        Rig rig;
        rig.controller.AllowWallJump = allowed;
        // Beyond the floor's edge, falling beside the wall at z = 20.5 and pushing into it.
        rig.motor.SetPositionAndRotation({0, 8, 19.4f}, {});
        float awaySpeed = 0;
        for (int i = 0; i < 60; ++i) {
            rig.Input(0, 1, true);
            rig.Step();
            awaySpeed = std::max(awaySpeed, -rig.motor.Velocity().z);
        }
        if (allowed) {
            // Kicked off along the wall's normal (towards -z) by the jump speed.
            EXPECT_GT(awaySpeed, 8.0f);
        } else {
            EXPECT_LT(awaySpeed, 0.5f);
        }
    }
}

// The crouch button toggles a crouch: a 1 m capsule, a squashed body (which carries the view),
// a slower walk and no jumping; pressed again it stands up, but only once there is room.
TEST(CharacterControllerTest, CrouchTogglesALowSlowCapsuleThatStandsUpOnlyWithRoom) {
    struct Case {
        const char* name;
        int presses;
        bool beamOverheadAfterCrouching;  // a beam 1.35 m above the floor, put over the crouched player
        float capsuleHeight;
        float walkSpeed;
        bool jumps;
        Vec3 bodyScale;
    };
    const Case cases[] = {
        {"standing", 0, false, 2.0f, 10, true, {1, 1, 1}},
        {"crouched", 1, false, 1.0f, 4, false, {1, 0.5f, 1}},
        {"pressed again: standing", 2, false, 2.0f, 10, true, {1, 1, 1}},
        {"pressed again under a beam: still crouched", 2, true, 1.0f, 4, false, {1, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        engine::SceneObject& body = rig.run.World().CreateObject("Body");
        rig.controller.MeshRoot = &body;
        ASSERT_FLOAT_EQ(rig.motor.CapsuleHeight(), 2.0f);
        for (int press = 0; press < c.presses; ++press) {
            rig.inputs = {};
            rig.inputs.CrouchDown = rig.inputs.CrouchUp = true;
            rig.controller.SetInputs(rig.inputs);
            rig.Step();
            if (press == 0 && c.beamOverheadAfterCrouching)
                AddBox(rig.run.World(), "Beam", {0, 1.6f, 0}, {10, 0.25f, 10});
        }
        rig.Steps(5);
        EXPECT_FLOAT_EQ(rig.motor.CapsuleHeight(), c.capsuleHeight);
        EXPECT_EQ(rig.controller.IsCrouching(), c.capsuleHeight < 2.0f);
        EXPECT_EQ(body.LocalScale(), c.bodyScale);

        rig.Input(0, 1);
        rig.Steps(20);  // 0.4 s: six time constants of the smoothing
        EXPECT_NEAR(rig.PlanarSpeed(), c.walkSpeed, 0.05f);

        rig.Input(0, 0, true);
        rig.Step();
        EXPECT_EQ(rig.motor.Velocity().y > 5, c.jumps);
        EXPECT_EQ(rig.controller.JumpRequested(), false);
    }
}

// Standing up waits under the beam and happens by itself in the first step with room.
TEST(CharacterControllerTest, ABlockedStandUpHappensOnceTheWayUpIsClear) {
    Rig rig;
    rig.inputs = {};
    rig.inputs.CrouchDown = true;
    rig.controller.SetInputs(rig.inputs);
    rig.Step();
    AddBox(rig.run.World(), "Beam", {0, 1.6f, 0}, {1, 0.25f, 1});
    rig.controller.SetInputs(rig.inputs);  // the second press: up, when it can
    rig.Steps(10);
    ASSERT_TRUE(rig.controller.IsCrouching());
    // Walk out from under the beam (its edge is 1 m away; the capsule is 0.5 m round).
    rig.Input(0, 1);
    const int frames =
        game_test::FramesUntil([&] { rig.Step(); }, [&] { return !rig.controller.IsCrouching(); }, 100);
    ASSERT_GT(frames, 0) << "never stood up";
    EXPECT_GT(rig.motor.Position().z, 1.5f - 0.05f) << "stood up with the beam still overhead";
    EXPECT_FLOAT_EQ(rig.motor.CapsuleHeight(), 2.0f);
}

}  // namespace
