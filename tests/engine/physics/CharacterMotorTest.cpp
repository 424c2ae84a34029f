/*
 * Drives a character capsule through small physics worlds and checks where it ends, what ground it
 * reports and which callbacks it makes. A test builds the level, creates the motor and attaches a
 * controller that supplies the wanted velocity; Steps then advances motor and world together.
 * Positions are those of the feet, and a resting capsule keeps a gap of kSkin to floors and walls,
 * so expected values are a surface position plus or minus that gap. Tests that can fail briefly in
 * the middle track an extreme over the steps and do not look only at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsTestHelpers.h"
#include "TestCharacterController.h"
#include "engine/physics/CharacterMotor.h"

namespace engine {
namespace {

using testing::AddFloor;
using testing::EventsOf;
using testing::Involves;
using testing::kDt;
using testing::StaticBox;
using testing::TestCharacterController;

constexpr float kRadius = 0.5f, kHeight = 2.0f;
// Taken from the motor itself, so the expected resting positions follow if the skin width is
// changed.
constexpr float kSkin = CharacterMotor::kSkinWidth;

// One fixed step as the game runs it: the motor moves, then the world steps.
void Steps(PhysicsWorld& world, CharacterMotor& motor, int steps, float dt = kDt) {
    for (int i = 0; i < steps; ++i) {
        // The motor goes first so that the world step sees the capsule where it has just moved;
        // contact and trigger events then belong to this step.
        motor.Simulate(dt);
        world.Step(dt);
    }
}

// How high the feet of a capsule resting on a slope stand above the slope under them.
float FeetAboveSlope(float degrees) {
    // The centre of the lower sphere lies kRadius + kSkin from the slope along its normal, which
    // is that length divided by the cosine when measured straight up. The feet are kRadius below
    // the centre. On flat ground this gives kSkin; at 60 degrees, where the cosine is 0.5, it
    // gives 0.5 + 2 * kSkin.
    return (kRadius + kSkin) / std::cos(degrees * kDegToRad) - kRadius;
}

TEST(CharacterMotorTest, StandsStableOnBoxAndMeshFloors) {
    for (bool meshFloor : {false, true}) {
        SCOPED_TRACE(meshFloor ? "mesh floor" : "box floor");
        PhysicsWorld world;
        BodyId floor = meshFloor ? testing::AddMeshFloor(world) : AddFloor(world);
        // Starts 0.3 m above the floor, so the character has to come down by itself before it can
        // report ground.
        CharacterMotor motor(world, kRadius, kHeight, {1, 0.3f, 2}, {});
        TestCharacterController controller(motor);
        Steps(world, motor, 30);
        const MotorGrounding& ground = motor.Grounding();
        EXPECT_TRUE(ground.foundAnyGround);
        EXPECT_TRUE(ground.isStableOnGround);
        EXPECT_EQ(ground.groundBody, floor);
        EXPECT_NEAR(ground.groundNormal.y, 1.0f, 1e-3f);
        EXPECT_NEAR(motor.Position().y, kSkin, 2e-3f);
        EXPECT_NEAR(motor.Position().x, 1.0f, 1e-4f);
        // An exact comparison: the body in the world has to be given the motor's position itself,
        // not one that went through the solver.
        EXPECT_EQ(world.Position(motor.Body()), motor.Position());
    }
}

TEST(CharacterMotorTest, FastFallsLandOnThinAndMeshFloors) {
    struct Case {
        const char* name;
        bool meshFloor;
        float floorHalfThickness;
        float dt;
    };
    // At 30 m/s the capsule drops 0.5 m in a 60 Hz step and 1.5 m in a 20 Hz step, while the thin
    // floor is 4 cm thick and the mesh has no thickness. A motor that only tested for overlap at
    // the end of a step could jump past them.
    const Case cases[] = {
        {"thick box, 60 Hz", false, 0.5f, 1 / 60.0f}, {"thin box, 60 Hz", false, 0.02f, 1 / 60.0f},
        {"thin box, 20 Hz", false, 0.02f, 1 / 20.0f}, {"mesh, 60 Hz", true, 0, 1 / 60.0f},
        {"mesh, 20 Hz", true, 0, 1 / 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        if (c.meshFloor) {
            testing::AddMeshFloor(world);
        } else {
            // The centre is lowered by the half thickness, so the top face is at y = 0 in every
            // case and one set of expectations fits all.
            world.Add(StaticBox({0, -c.floorHalfThickness, 0}, {50, c.floorHalfThickness, 50}));
        }
        CharacterMotor motor(world, kRadius, kHeight, {0, 30, 0}, {});
        TestCharacterController controller(motor);
        // Without gravity the speed stays at the 30 m/s set below, so the fall of 30 m takes about
        // one of the two seconds and the rest is spent standing.
        controller.gravity = {};
        motor.SetVelocity({3, -30, 0});
        float lowest = motor.Position().y;
        for (float t = 0; t < 2; t += c.dt) {
            Steps(world, motor, 1, c.dt);
            lowest = std::min(lowest, motor.Position().y);
        }
        // The lowest point over all steps counts, so a step that sinks in and is pushed back out
        // later is caught as well.
        EXPECT_GE(lowest, 0.0f);
        EXPECT_TRUE(motor.Grounding().isStableOnGround);
        EXPECT_NEAR(motor.Position().y, kSkin, 2e-3f);
    }
}

TEST(CharacterMotorTest, WalkingIntoAWallSlidesAlongItWithoutPassing) {
    struct Case {
        const char* name;
        Vec3 walk;
        float dt;
        float wallHalfThickness;
    };
    const Case cases[] = {
        {"diagonal walk", {10, 0, 5}, 1 / 60.0f, 0.25f},
        {"head on, thin wall, 20 Hz", {10, 0, 0}, 1 / 20.0f, 0.02f},
        {"grazing, 20 Hz", {10, 0, 1}, 1 / 20.0f, 0.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        AddFloor(world);
        // The side of the wall the character meets. For the thick wall it is 3 - 0.25 = 2.75, so
        // the feet may come as far as 2.25 and should rest kSkin short of that.
        float face = 3.0f - c.wallHalfThickness;
        BodyId wall = world.Add(StaticBox({3, 2, 0}, {c.wallHalfThickness, 2, 20}));
        CharacterMotor motor(world, kRadius, kHeight, {0, 0, 0}, {});
        TestCharacterController controller(motor);
        controller.walkVelocity = c.walk;
        float farthest = 0;
        for (float t = 0; t < 1.5f; t += c.dt) {
            Steps(world, motor, 1, c.dt);
            farthest = std::max(farthest, motor.Position().x);
        }
        // Checks the farthest point of the whole walk against bare contact, without the skin; the
        // next line checks the resting place, which includes it.
        EXPECT_LE(farthest, face - kRadius);
        EXPECT_NEAR(motor.Position().x, face - kRadius - kSkin, 2e-3f);
        EXPECT_NEAR(motor.Velocity().x, 0.0f, 1e-3f);
        EXPECT_NEAR(motor.Velocity().z, c.walk.z, 1e-3f);  // the sideways part of the walk is kept
        // In 1.5 s the diagonal walk should cover 5 * 1.5 = 7.5 m along the wall. The slack is a
        // tenth of the sideways speed; for the head-on walk it shrinks to 1 mm, so drifting
        // sideways is an error there.
        EXPECT_NEAR(motor.Position().z, c.walk.z * 1.5f, c.walk.z * 0.1f + 1e-3f);
        EXPECT_TRUE(motor.Grounding().isStableOnGround);
        // The controller has to be told which body stopped it, not just lose its speed.
        EXPECT_NE(std::find(controller.movementHits.begin(), controller.movementHits.end(), wall),
                  controller.movementHits.end());
    }
}

TEST(CharacterMotorTest, ACornerStopsTheCharacter) {
    PhysicsWorld world;
    AddFloor(world);
    world.Add(StaticBox({3, 2, 0}, {0.25f, 2, 5}));
    world.Add(StaticBox({0, 2, 3}, {5, 2, 0.25f}));
    CharacterMotor motor(world, kRadius, kHeight, {0, 0, 0}, {});
    TestCharacterController controller(motor);
    // Pushes equally towards both walls, whose faces are at 2.75. Sliding along one leads into the
    // other, so the motion has to be cut against both; otherwise the capsule would creep or be
    // squeezed through the corner.
    controller.walkVelocity = {7, 0, 7};
    Steps(world, motor, 90);
    EXPECT_NEAR(motor.Position().x, 2.75f - kRadius - kSkin, 3e-3f);
    EXPECT_NEAR(motor.Position().z, 2.75f - kRadius - kSkin, 3e-3f);
}

TEST(CharacterMotorTest, WalkableRampsAreClimbedOnStableGround) {
    struct Case {
        const char* name;
        bool mesh;
        float degrees;
    };
    // The 50 degree ramp must count as walkable and the 70 degree one in the next test must not,
    // so the two tests together bracket the motor's slope limit.
    const Case cases[] = {{"box ramp 30", false, 30}, {"mesh ramp 30", true, 30}, {"box ramp 50", false, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        AddFloor(world);
        c.mesh ? testing::AddMeshRamp(world, 2, c.degrees) : testing::AddRamp(world, 2, c.degrees);
        CharacterMotor motor(world, kRadius, kHeight, {0, 0, 0}, {});
        TestCharacterController controller(motor);
        controller.walkVelocity = {3, 0, 0};
        int unstableSteps = 0;
        for (int i = 0; i < 100; ++i) {
            Steps(world, motor, 1);
            // Counted from the first step on, so the change from floor to ramp is included; losing
            // stable ground for one step at the foot of the ramp fails the test.
            if (!motor.Grounding().isStableOnGround) ++unstableSteps;
        }
        // Well onto the ramp: the feet follow its surface.
        ASSERT_GT(motor.Position().x, 3.0f);
        // The ramp starts at x = 2. At x = 4 on 30 degrees the surface is 2 * 0.577 = 1.15 m high,
        // and the round foot of the capsule adds FeetAboveSlope to that.
        float slopeHeight = (motor.Position().x - 2) * std::tan(c.degrees * kDegToRad);
        EXPECT_NEAR(motor.Position().y, slopeHeight + FeetAboveSlope(c.degrees), 0.01f);
        EXPECT_EQ(unstableSteps, 0);
        EXPECT_NEAR(Dot(motor.Grounding().groundNormal, Vec3::Up()), std::cos(c.degrees * kDegToRad), 1e-3f);
    }
}

TEST(CharacterMotorTest, TooSteepRampsAreNotStableAndNotClimbed) {
    PhysicsWorld world;
    AddFloor(world);
    testing::AddRamp(world, 2, 70);
    CharacterMotor motor(world, kRadius, kHeight, {0, 0, 0}, {});
    TestCharacterController controller(motor);
    controller.walkVelocity = {5, 0, 0};
    Steps(world, motor, 90);
    EXPECT_LT(motor.Position().y, 0.1f);
    EXPECT_TRUE(controller.everUnstableMovementHit);

    // Put on the slope itself: ground is found but is not stable, and the character slides off.
    controller.walkVelocity = {};
    // At x = 3 the 70 degree surface is about 2.75 m high and a resting capsule would have its
    // feet near 3.7 m. At 3.4 m it starts slightly inside the ramp, so it is in contact from the
    // first step.
    motor.SetPositionAndRotation({3, 3.4f, 0}, {});
    bool sawUnstableGround = false;
    for (int i = 0; i < 120; ++i) {
        Steps(world, motor, 1);
        const MotorGrounding& ground = motor.Grounding();
        // Both flags are needed: a steep slope is reported as ground that was found but does not
        // carry the character, which differs from being in the air.
        if (ground.foundAnyGround && !ground.isStableOnGround) sawUnstableGround = true;
    }
    EXPECT_TRUE(sawUnstableGround);
    EXPECT_TRUE(motor.Grounding().isStableOnGround);
    EXPECT_NEAR(motor.Position().y, kSkin, 2e-3f);
    // The foot of the ramp is at x = 2, so the character has slid all the way down and back onto
    // the floor.
    EXPECT_LT(motor.Position().x, 2.0f);
}

TEST(CharacterMotorTest, StepsUpToTheStepHeightAreClimbed) {
    struct Case {
        const char* name;
        float stepHeight;
        float speed;
        bool climbed;
    };
    // Steps of up to 0.45 m have to be climbed and 0.7 m has to block, so the step limit lies
    // between them. The 0.3 m step is repeated from 0.5 to 10 m/s because the distance covered per
    // step must not decide whether it is climbed.
    const Case cases[] = {
        {"low step", 0.1f, 5, true},
        {"0.3 m step", 0.3f, 5, true},
        {"0.3 m step slowly", 0.3f, 0.5f, true},
        {"0.3 m step running", 0.3f, 10, true},
        {"0.45 m step", 0.45f, 5, true},
        {"0.7 m step", 0.7f, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        AddFloor(world);
        // The box stands on the floor with its top at stepHeight and its front face at x = 4 - 1.5
        // = 2.5.
        world.Add(StaticBox({4, c.stepHeight * 0.5f, 0}, {1.5f, c.stepHeight * 0.5f, 5}));
        CharacterMotor motor(world, kRadius, kHeight, {0, 0, 0}, {});
        TestCharacterController controller(motor);
        controller.walkVelocity = {c.speed, 0, 0};
        float seconds = 3.5f / c.speed;  // to a metre past the step's edge on flat ground
        Steps(world, motor, static_cast<int>(seconds / kDt));
        if (c.climbed) {
            // Unhindered walking would reach about 3.5; asking for 3.0 leaves half a metre for
            // time lost while climbing, yet still puts the centre well past the edge.
            EXPECT_GT(motor.Position().x, 3.0f);
            EXPECT_NEAR(motor.Position().y, c.stepHeight + kSkin, 2e-3f);
            EXPECT_TRUE(motor.Grounding().isStableOnGround);
        } else {
            // Blocked like at a wall: the feet stop one radius and the skin before the face at
            // 2.5, and they have not been lifted.
            EXPECT_NEAR(motor.Position().x, 2.5f - kRadius - kSkin, 2e-3f);
            EXPECT_NEAR(motor.Position().y, kSkin, 2e-3f);
        }
    }
}

TEST(CharacterMotorTest, WalkingDownStairsStaysOnTheGroundAndOffALedgeFalls) {
    PhysicsWorld world;
    AddFloor(world);
    for (int i = 0; i < 4; ++i) {  // four 0.25 m steps down along +x from a 1 m platform
        // The tops are at 1, 0.75, 0.5 and 0.25 m. The steps are 0.5 m deep and adjoin, from x =
        // -1.25 to 0.75.
        float top = 1.0f - 0.25f * i;
        world.Add(StaticBox({-1.0f + i * 0.5f, top * 0.5f, 0}, {0.25f, top * 0.5f, 3}));
    }
    // The platform reaches from x = -6.75 to -1.25 with its top at 1 m, level with the first step,
    // so the descent starts without a seam in height.
    world.Add(StaticBox({-4, 0.5f, 0}, {2.75f, 0.5f, 3}));
    CharacterMotor motor(world, kRadius, kHeight, {-3, 1, 0}, {});
    TestCharacterController controller(motor);
    controller.walkVelocity = {2, 0, 0};
    Steps(world, motor, 10);
    int airborneSteps = 0;
    // Runs until the character is on the flat floor well past the last step, so all four drops are
    // covered.
    while (motor.Position().x < 2.5f) {
        Steps(world, motor, 1);
        // The 0.25 m drops are within reach of the ground snap; without it the character would
        // float off each edge and be counted here.
        if (!motor.Grounding().isStableOnGround) ++airborneSteps;
    }
    EXPECT_EQ(airborneSteps, 0);
    EXPECT_NEAR(motor.Position().y, kSkin, 2e-3f);

    // Off a 3 m ledge the snap cannot reach: the character leaves the ground and falls.
    world.Add(StaticBox({10, 1.5f, 0}, {2, 1.5f, 3}));
    motor.SetPositionAndRotation({10, 3, 0}, {});
    Steps(world, motor, 5);
    ASSERT_TRUE(motor.Grounding().isStableOnGround);
    controller.walkVelocity = {5, 0, 0};
    bool leftGround = false;
    for (int i = 0; i < 90; ++i) {
        Steps(world, motor, 1);
        // Looks for no ground at all and not merely unstable ground, which the rounded foot could
        // also report while it rolls over the edge.
        if (!motor.Grounding().foundAnyGround) leftGround = true;
    }
    EXPECT_TRUE(leftGround);
    EXPECT_NEAR(motor.Position().y, kSkin, 2e-3f);
    // The ledge ends at x = 12, so the landing is on the floor beyond it.
    EXPECT_GT(motor.Position().x, 12.0f);
}

TEST(CharacterMotorTest, AJumpWithForcedUngroundingLeavesTheGroundAndLands) {
    PhysicsWorld world;
    AddFloor(world);
    CharacterMotor motor(world, kRadius, kHeight, {0, 0, 0}, {});
    TestCharacterController controller(motor);
    Steps(world, motor, 10);
    ASSERT_TRUE(motor.Grounding().isStableOnGround);

    controller.jumpRequested = true;
    Steps(world, motor, 1);  // the jump's own step still began on the ground
    // The request to leave the ground outlasts the jump's own step. While it stands, the ground
    // just below must not pull the character back.
    EXPECT_TRUE(motor.MustUnground());
    EXPECT_GT(motor.Position().y, 0.1f);
    float highest = 0;
    // Begins at 1 because the step taken above already lifted the character.
    int stepsInAir = 1;
    for (int i = 0; i < 120; ++i) {
        Steps(world, motor, 1);
        // Leaves the loop at the first landing, so the count is the flight time. It also shows
        // that the forced ungrounding ends by itself.
        if (motor.Grounding().isStableOnGround) break;
        highest = std::max(highest, motor.Position().y);
        ++stepsInAir;
    }
    // v = 10 m/s against 30 m/s^2: up 1.67 m, back after 0.67 s.
    EXPECT_NEAR(highest, 100.0f / 60.0f, 0.1f);
    EXPECT_NEAR(stepsInAir * kDt, 2.0f / 3.0f, 0.05f);
    EXPECT_TRUE(motor.Grounding().isStableOnGround);
    EXPECT_NEAR(motor.Position().y, kSkin, 2e-3f);
    EXPECT_NEAR(motor.Velocity().y, 0.0f, 1e-3f);
}

TEST(CharacterMotorTest, AJumpWithoutUngroundingIsSnappedBackToTheGround) {
    PhysicsWorld world;
    AddFloor(world);
    CharacterMotor motor(world, kRadius, kHeight, {0, 0, 0}, {});
    TestCharacterController controller(motor);
    // The controller still sets the upward velocity but no longer asks the motor to leave the
    // ground, so the ground snap stays active and wins.
    controller.ungroundOnJump = false;
    Steps(world, motor, 10);
    controller.jumpRequested = true;
    float highest = 0;
    for (int i = 0; i < 30; ++i) {
        Steps(world, motor, 1);
        highest = std::max(highest, motor.Position().y);
    }
    // A real jump rises about 1.67 m. The limit of 0.2 m allows a small lift within a step but no
    // flight.
    EXPECT_LT(highest, 0.2f);
    EXPECT_TRUE(motor.Grounding().isStableOnGround);
}

TEST(CharacterMotorTest, CallbacksRunInTheDocumentedOrder) {
    PhysicsWorld world;
    AddFloor(world);
    // The near face is at x = 0.75, so the character stops after about 0.25 m and keeps pressing
    // against the wall, which gives a movement hit in the recorded step.
    world.Add(StaticBox({1.0f, 2, 0}, {0.25f, 2, 5}));  // a wall just ahead
    CharacterMotor motor(world, kRadius, kHeight, {0, 0, 0}, {});
    motor.discreteCollisionEvents = true;
    TestCharacterController controller(motor);
    controller.walkVelocity = {3, 0, 0};
    Steps(world, motor, 20);  // standing against the wall

    // Recording starts only once the character has settled, and Simulate is called directly, so
    // the list holds the callbacks of exactly one update.
    controller.recordCalls = true;
    motor.Simulate(kDt);
    std::vector<std::string> order;
    // The validity question may come up any number of times, depending on how many colliders the
    // queries meet, so it is counted apart and kept out of the fixed order.
    int validityQuestions = 0;
    for (const std::string& call : controller.calls) {
        if (call == "IsColliderValidForCollisions") {
            ++validityQuestions;
        } else {
            order.push_back(call);
        }
    }
    // The first stability report belongs to the probe of the floor and the second to the hit on
    // the wall; each comes before its hit callback, so a controller can still change the report.
    // Two discrete collisions are expected, as the capsule stands against both the floor and the
    // wall.
    const std::vector<std::string> expected = {"BeforeCharacterUpdate",
                                               "ProcessHitStabilityReport",
                                               "OnGroundHit",
                                               "PostGroundingUpdate",
                                               "UpdateRotation",
                                               "UpdateVelocity",
                                               "ProcessHitStabilityReport",
                                               "OnMovementHit",
                                               "OnDiscreteCollisionDetected",
                                               "OnDiscreteCollisionDetected",
                                               "AfterCharacterUpdate"};
    EXPECT_EQ(order, expected);
    EXPECT_GT(validityQuestions, 0);
}

TEST(CharacterMotorTest, TeleportMovesTheCapsuleAndItsBody) {
    PhysicsWorld world;
    AddFloor(world);
    CharacterMotor motor(world, kRadius, kHeight, {0, 0, 0}, {});
    TestCharacterController controller(motor);
    Steps(world, motor, 5);
    Vec3 before = motor.Position();
    Quat facing = Quat::AngleAxis(90, Vec3::Up());

    // Passing false keeps the old position as the start of the interpolation; leaving the argument
    // out, as further down, restarts it at the new place.
    motor.SetPositionAndRotation({20, 0, -5}, facing, false);
    // Exactly the given height, without the skin: a teleport does not look for ground. The steps
    // at the end of the test raise the feet to kSkin.
    EXPECT_EQ(motor.Position(), Vec3(20, 0, -5));
    EXPECT_EQ(world.Position(motor.Body()), Vec3(20, 0, -5));
    // A turn of 90 degrees about the up axis takes forward from +z to +x.
    EXPECT_NEAR(Dot(motor.CharacterForward(), Vec3(1, 0, 0)), 1.0f, 1e-5f);
    EXPECT_EQ(motor.InterpolatedPosition(0), before);  // a renderer may glide there

    motor.SetPositionAndRotation({-20, 0, 5}, facing);
    EXPECT_EQ(motor.InterpolatedPosition(0), Vec3(-20, 0, 5));  // ... or jump straight there
    RayHit hit;
    // Cast before the world steps, so the body has to be found at its new place at once. From 5 m
    // up the ray meets the top of the capsule at 2 m before it could reach the floor.
    ASSERT_TRUE(world.Raycast({-20, 5, 5}, {0, -1, 0}, 10, ~0u, hit));
    EXPECT_EQ(hit.body, motor.Body());

    Steps(world, motor, 5);
    EXPECT_NEAR(motor.Position().x, -20, 1e-4f);
    EXPECT_NEAR(motor.Position().y, kSkin, 2e-3f);
    EXPECT_TRUE(motor.Grounding().isStableOnGround);
}

TEST(CharacterMotorTest, CollidersTheControllerRejectsArePassedThrough) {
    PhysicsWorld world;
    AddFloor(world);
    BodyId curtain = world.Add(StaticBox({3, 2, 0}, {0.25f, 2, 5}));
    CharacterMotor motor(world, kRadius, kHeight, {0, 0, 0}, {});
    TestCharacterController controller(motor);
    // Without this the character would stop at 2.75 - 0.5 = 2.25, in front of the curtain. Only
    // this body is ignored, so the floor still carries the character.
    controller.ignoredBodies = {curtain};
    controller.walkVelocity = {5, 0, 0};
    Steps(world, motor, 60);
    EXPECT_GT(motor.Position().x, 4.5f);
}

TEST(CharacterMotorTest, TriggersLetTheCapsuleThroughAndReportIt) {
    PhysicsWorld world;
    AddFloor(world);
    BodyId door = world.Add(testing::TriggerBox({3, 1, 0}, {0.5f, 1, 2}));
    CharacterMotor motor(world, kRadius, kHeight, {0, 0, 0}, {});
    TestCharacterController controller(motor);
    controller.walkVelocity = {5, 0, 0};
    std::vector<ContactKind> kinds;
    for (int i = 0; i < 72; ++i) {
        Steps(world, motor, 1);
        for (const ContactEvent& event : world.TakeEvents()) {
            // Repeats of the same kind are folded into one entry, so the many stay events count
            // once while an extra exit and re-entry would still show. Events with the floor are
            // filtered out by asking for the door and the capsule together.
            if (Involves(event, door, motor.Body()) && (kinds.empty() || kinds.back() != event.kind)) {
                kinds.push_back(event.kind);
            }
        }
    }
    // The trigger ends at x = 3.5 and the capsule is clear of it from 4.0, so by then the exit has
    // had time to be reported.
    EXPECT_GT(motor.Position().x, 5.5f);
    EXPECT_EQ(kinds, (std::vector<ContactKind>{ContactKind::TriggerEnter, ContactKind::TriggerStay,
                                               ContactKind::TriggerExit}));
}

TEST(CharacterMotorTest, TheMonstersBodyAndTheCapsuleCollideEitherWayRound) {
    PhysicsWorld world;
    AddFloor(world);
    BodyDesc monsterDesc = StaticBox({6, 1, 0}, {0.4f, 1, 0.4f});
    // A kinematic body goes where the test puts it and is not pushed back by the capsule.
    monsterDesc.kinematic = true;
    BodyId monster = world.Add(monsterDesc);
    CharacterMotor motor(world, kRadius, kHeight, {0, 0, 0}, {});
    TestCharacterController controller(motor);

    auto collisions = [&] { return EventsOf(world.TakeEvents(), ContactKind::CollisionEnter); };
    auto touchedMonster = [&](const std::vector<ContactEvent>& events) {
        return std::any_of(events.begin(), events.end(),
                           [&](const ContactEvent& e) { return Involves(e, monster, motor.Body()); });
    };
    // The monster walks into the standing player.
    Steps(world, motor, 5);
    // Drops the events from settling on the floor; what is read later comes from the approach.
    world.TakeEvents();
    bool hit = false;
    // Comes closer by 0.1 m per step. The two surfaces meet when the monster's centre is 0.4 + 0.5
    // = 0.9 m away, so a touch is due before the loop ends at 0.5.
    for (float x = 6; x > 0.5f && !hit; x -= 0.1f) {
        world.MoveKinematic(monster, {x, 1, 0}, {});
        Steps(world, motor, 1);
        hit = touchedMonster(collisions());
    }
    EXPECT_TRUE(hit);

    // The player walks into the standing monster: the skin is within the touch distance.
    world.SetPose(monster, {6, 1, 0}, {});
    motor.SetPositionAndRotation({0, 0, 0}, {});
    // Gives the first touch time to end and then drops its events. Otherwise the old contact could
    // be mistaken for the new one, or still be open so that no new enter event is sent.
    Steps(world, motor, 2);
    world.TakeEvents();
    controller.walkVelocity = {5, 0, 0};
    hit = false;
    for (int i = 0; i < 90 && !hit; ++i) {
        Steps(world, motor, 1);
        hit = touchedMonster(collisions());
    }
    EXPECT_TRUE(hit);
    // The skin keeps the surfaces apart, so the capsule stays short of 5.1 and the event has to
    // come from closeness alone, without any overlap.
    EXPECT_LT(motor.Position().x, 6 - 0.4f - kRadius);
}

TEST(CharacterMotorTest, ABodyMovedIntoTheCapsulePushesItOut) {
    PhysicsWorld world;
    AddFloor(world);
    CharacterMotor motor(world, kRadius, kHeight, {0, 0, 0}, {});
    TestCharacterController controller(motor);
    Steps(world, motor, 5);
    BodyDesc door = StaticBox({0.7f, 1.5f, 0}, {0.5f, 1.5f, 2});  // reaches 0.3 m into the capsule
    world.Add(door);
    Steps(world, motor, 1);
    // The door's near face is at x = 0.7 - 0.5 = 0.2, so the feet belong at -0.3 less the skin.
    // One step has to undo the whole overlap.
    EXPECT_NEAR(motor.Position().x, 0.2f - kRadius - kSkin, 2e-3f);
    // The push must be sideways, the shorter way out, and must not lift the character or press it
    // into the floor.
    EXPECT_NEAR(motor.Position().y, kSkin, 2e-3f);
}

TEST(CharacterMotorTest, AStandingCharacterNoticesAtOnceWhenItsGroundChanges) {
    // A character standing still learns its ground without probing while nothing around it
    // moves; whatever happens to the floor shows in the very next step.
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*change)(PhysicsWorld& world, BodyId floor);
        bool grounded;  // after one step
        float feetAtY;  // when grounded
    };
    // The floor's centre lies 0.5 m below its top, so moving it to y = -0.8 puts the top at -0.3,
    // and y = -0.3 puts it at 0.2. feetAtY is read only in the cases that stay grounded.
    const Case cases[] = {
        {"floor removed", [](PhysicsWorld& w, BodyId floor) { w.Remove(floor); }, false, 0},
        {"floor disabled", [](PhysicsWorld& w, BodyId floor) { w.SetEnabled(floor, false); }, false, 0},
        {"floor lowered within the snap distance",
         [](PhysicsWorld& w, BodyId floor) {
             w.SetPose(floor, {0, -0.8f, 0}, {});
         },
         true, -0.3f + kSkin},
        {"floor lowered beyond the snap distance",
         [](PhysicsWorld& w, BodyId floor) {
             w.SetPose(floor, {0, -2.5f, 0}, {});
         },
         false, 0},
        {"floor raised into the capsule",
         [](PhysicsWorld& w, BodyId floor) {
             w.SetPose(floor, {0, -0.3f, 0}, {});
         },
         true, 0.2f + kSkin},
        {"floor tilted too steep",
         [](PhysicsWorld& w, BodyId floor) {
             w.SetPose(floor, {0, -0.5f, 0}, Quat::AngleAxis(70, Vec3::Forward()));
         },
         false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        BodyId floor = AddFloor(world, 5);
        CharacterMotor motor(world, kRadius, kHeight, {0, 0.1f, 0}, {});
        TestCharacterController controller(motor);
        Steps(world, motor, 20);
        ASSERT_TRUE(motor.Grounding().isStableOnGround);
        // The counter has to rise in the next step, which proves that the shortcut was in use just
        // before the floor changed. Without that proof the cases could pass by probing in every
        // step.
        std::uint64_t reused = world.QueryCounts().groundProbesReused;
        Steps(world, motor, 1);
        ASSERT_GT(world.QueryCounts().groundProbesReused, reused) << "standing still reuses its ground";

        c.change(world, floor);
        // A single step, because a ground kept for even one step too long would leave the
        // character standing on nothing.
        Steps(world, motor, 1);
        EXPECT_EQ(motor.Grounding().isStableOnGround, c.grounded);
        if (c.grounded) {
            EXPECT_NEAR(motor.Position().y, c.feetAtY, 2e-3f);
        }
    }
}

TEST(CharacterMotorTest, RunningAroundARoomNeverEndsInsideAnything) {
    // A closed room with a tiled mesh floor, crates, a ramp and a step; the character runs at
    // 10 m/s, changing direction every half second, with jumps.
    PhysicsWorld world;
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    for (int z = 0; z <= 10; ++z) {
        for (int x = 0; x <= 10; ++x)
            vertices.push_back({-10.0f + 2 * x, 0, -10.0f + 2 * z});
    }
    for (int z = 0; z < 10; ++z) {
        for (int x = 0; x < 10; ++x) {
            // Rows hold 11 vertices, so i + 11 is the neighbour in the next row. Both triangles of
            // a tile are wound to face up, and the seams between tiles give a fast capsule many
            // inner edges to catch on.
            int i = z * 11 + x;
            indices.insert(indices.end(), {i, i + 11, i + 1, i + 1, i + 11, i + 12});
        }
    }
    BodyDesc floor;
    floor.shape = ShapeDesc::TriangleMesh(vertices, indices);
    world.Add(floor);
    // The inner faces are at 10 m on all four sides, and the walls are 10.5 m long each way so
    // that they overlap at the corners and leave no gap.
    for (Vec3 wall : {Vec3{10.25f, 2, 0}, Vec3{-10.25f, 2, 0}})
        world.Add(StaticBox(wall, {0.25f, 2, 10.5f}));
    for (Vec3 wall : {Vec3{0, 2, 10.25f}, Vec3{0, 2, -10.25f}})
        world.Add(StaticBox(wall, {10.5f, 2, 0.25f}));
    for (int i = 0; i < 6; ++i) {
        // Each crate is a 1 m cube, turned 17 degrees further than the one before, so the capsule
        // meets faces and edges at many angles.
        world.Add(StaticBox({-6.0f + 2.5f * i, 0.5f, 3.0f - (i % 3) * 3.0f}, {0.5f, 0.5f, 0.5f},
                            Quat::AngleAxis(17.0f * i, Vec3::Up())));
    }
    testing::AddRamp(world, 2, 25, 5);
    // This step is 0.4 m high, which is within what the character can climb.
    world.Add(StaticBox({-6, 0.2f, -6}, {2, 0.2f, 2}));

    CharacterMotor motor(world, kRadius, kHeight, {0, 0, -8}, {});
    TestCharacterController controller(motor);
    float deepest = 0, travelled = 0, highest = 0;
    for (int i = 0; i < 1200; ++i) {
        Vec3 before = motor.Position();
        if (i % 30 == 0) {
            float heading = i * 2.399f;  // the golden angle spreads the directions
            controller.walkVelocity = {std::cos(heading) * 10, 0, std::sin(heading) * 10};
            // Jumps on every fifth change of direction, so most stretches are run on the ground.
            controller.jumpRequested = i % 150 == 0;
        }
        Steps(world, motor, 1);
        Vec3 p = motor.Position();
        travelled += Distance(before, p);
        highest = std::max(highest, p.y);
        // The feet may come within one radius of a wall, so 9.5 m is the limit, with 1 mm to
        // spare. The assertion ends the run at the first escape, so the message names the step
        // where it happened.
        ASSERT_TRUE(std::fabs(p.x) < 10 - kRadius + 1e-3f && std::fabs(p.z) < 10 - kRadius + 1e-3f &&
                    p.y > -1e-3f)
            << "escaped at step " << i << ": " << p.x << ", " << p.y << ", " << p.z;
        for (const BodyContact& contact : world.ContactTest(motor.Body())) {
            // A negative separation is a depth of overlap, so the minimum keeps the worst one.
            // Starting at 0 means that mere closeness does not count.
            deepest = std::min(deepest, contact.separation);
        }
    }
    EXPECT_GT(deepest, -1e-3f);
    EXPECT_GT(travelled, 150.0f);  // it ran about, rather than standing stuck in a corner
    EXPECT_GT(highest, 1.0f);      // and it jumped
}

TEST(CharacterMotorTest, TangentDirectionFollowsTheSurface) {
    PhysicsWorld world;
    // The world stays empty: the tangent depends only on the two vectors passed in.
    CharacterMotor motor(world, kRadius, kHeight, {0, 0, 0}, {});
    Vec3 slope = Quat::AngleAxis(30, Vec3::Forward()) * Vec3::Up();  // rises towards +x
    struct Case {
        Vec3 direction, normal, expected;
    };
    // The row with a direction of length 2 shows that the result has unit length. The last row
    // runs straight across the slope, where the tangent equals the direction.
    const Case cases[] = {
        {{1, 0, 0}, Vec3::Up(), {1, 0, 0}},
        {{2, 0, 0}, slope, {std::cos(30 * kDegToRad), std::sin(30 * kDegToRad), 0}},
        {{-1, 0, 0}, slope, {-std::cos(30 * kDegToRad), -std::sin(30 * kDegToRad), 0}},
        {{0, 0, 1}, slope, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        Vec3 tangent = motor.GetDirectionTangentToSurface(c.direction, c.normal);
        EXPECT_NEAR(Distance(tangent, c.expected), 0, 1e-5f);
    }
}

}  // namespace
}  // namespace engine
