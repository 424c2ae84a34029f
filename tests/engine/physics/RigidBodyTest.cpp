/*
 * Drives small worlds step by step and compares velocities, positions and handles with values
 * worked out by hand. Every test builds its own PhysicsWorld, so bodies and gravity do not carry
 * over, but the log is shared: a test that checks messages first empties it with TakeLines, acts,
 * and then takes the new lines. One step of kDt is a sixtieth of a second, so 60 steps make one
 * second.
 */
#include <gtest/gtest.h>

#include "PhysicsTestHelpers.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using testing::AddFloor;
using testing::DynamicBox;
using testing::kDt;
using testing::KinematicSphere;
using testing::StaticBox;

// Both the level and the text have to match on the same line; a warning with the right word does
// not count, and an empty list gives false.
bool AnyErrorMentions(const std::vector<log::Line>& lines, const std::string& word) {
    for (const log::Line& line : lines) {
        if (line.level == log::Level::Error && line.text.find(word) != std::string::npos) return true;
    }
    return false;
}

TEST(RigidBodyTest, ForcesLastOneStepAndImpulsesActAtOnce) {
    struct Case {
        const char* name;
        float mass;
        Vec3 force, impulse;
        Vec3 velocityAfterOneStep;
    };
    // The change in velocity is force * kDt / mass plus impulse / mass. For "both" that is 120 /
    // 60 / 2 = 1 along x and 2 / 2 = 1 along z.
    const Case cases[] = {
        {"force on 1 kg", 1, {60, 0, 0}, {}, {1, 0, 0}},
        {"force on 4 kg", 4, {0, 0, -120}, {}, {0, 0, -0.5f}},
        {"impulse on 2 kg", 2, {}, {0, 6, 0}, {0, 3, 0}},
        {"both", 2, {120, 0, 0}, {0, 0, 2}, {1, 0, 1}},
        {"zero force", 1, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        // Without gravity, any velocity seen below comes from the force or the impulse.
        world.SetGravity({0, 0, 0});
        BodyId body = world.Add(DynamicBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}, c.mass));
        world.AddForce(body, c.force);
        world.AddImpulse(body, c.impulse);
        // Before the step only the impulse may show; the force has to wait for Step to give it a
        // duration.
        EXPECT_NEAR(Distance(world.Velocity(body), c.impulse / c.mass), 0, 1e-4f);
        world.Step(kDt);
        Vec3 afterOne = world.Velocity(body);
        EXPECT_NEAR(Distance(afterOne, c.velocityAfterOneStep), 0, 1e-4f);
        world.Step(kDt);  // the force is gone: no more acceleration
        EXPECT_NEAR(Distance(world.Velocity(body), afterOne), 0, 1e-4f);
    }
}

TEST(RigidBodyTest, GravityPullsDynamicBodiesOnly) {
    PhysicsWorld world;
    EXPECT_EQ(world.Gravity(), Vec3(0, -9.81f, 0));
    BodyId falling = world.Add(DynamicBox({0, 100, 0}, {0.5f, 0.5f, 0.5f}, 3));
    BodyId kinematic = world.Add(KinematicSphere({5, 100, 0}, 0.5f));
    BodyId fixed = world.Add(StaticBox({10, 100, 0}, {0.5f, 0.5f, 0.5f}));
    for (int i = 0; i < 60; ++i)
        world.Step(kDt);
    EXPECT_NEAR(world.Velocity(falling).y, -9.81f, 0.01f);
    // Free fall over one second is 4.905 m. Adding gravity to the velocity before moving, step by
    // step, gives about 4.99 m, which the tolerance of 0.1 admits.
    EXPECT_NEAR(world.Position(falling).y, 100 - 0.5f * 9.81f, 0.1f);
    EXPECT_EQ(world.Position(kinematic), Vec3(5, 100, 0));
    EXPECT_EQ(world.Position(fixed), Vec3(10, 100, 0));

    // The new gravity has to reach bodies already in the world. It replaces the old one but not
    // the speed gained so far: x grows to 2 while y stays at -9.81.
    world.SetGravity({2, 0, 0});
    for (int i = 0; i < 60; ++i)
        world.Step(kDt);
    EXPECT_NEAR(world.Velocity(falling).x, 2.0f, 0.01f);
    EXPECT_NEAR(world.Velocity(falling).y, -9.81f, 0.01f);
}

TEST(RigidBodyTest, ForcesAndVelocitiesDoNotMoveKinematicOrStaticBodies) {
    PhysicsWorld world;
    world.SetGravity({0, 0, 0});
    BodyId kinematic = world.Add(KinematicSphere({0, 0, 0}, 0.5f));
    BodyId fixed = world.Add(StaticBox({5, 0, 0}, {0.5f, 0.5f, 0.5f}));
    for (BodyId body : {kinematic, fixed}) {
        world.AddForce(body, {100, 0, 0});
        world.AddImpulse(body, {100, 0, 0});
        world.SetVelocity(body, {100, 0, 0});
    }
    world.Step(kDt);
    // Exact comparison, because these bodies must not drift at all; a velocity of 100 would show
    // as more than a metre and a half after one step.
    EXPECT_EQ(world.Position(kinematic), Vec3(0, 0, 0));
    EXPECT_EQ(world.Position(fixed), Vec3(5, 0, 0));
}

TEST(RigidBodyTest, KinematicMovesShowAsVelocityAndTeleportsDoNot) {
    PhysicsWorld world;
    BodyId body = world.Add(KinematicSphere({0, 0, 0}, 0.5f));
    // Half a metre within one step of 1/60 s reads as 30 m/s. The pending move must survive the
    // SetPose that follows, or the velocity would be lost.
    world.MoveKinematic(body, {0.5f, 0, 0}, {});
    // A scene syncing transforms writes the same pose back; that is no teleport.
    world.SetPose(body, world.Position(body), world.Rotation(body));
    world.Step(kDt);
    EXPECT_NEAR(world.Velocity(body).x, 30.0f, 1e-3f);
    // Counted as a move, this jump of almost 50 m would read as nearly 3000 m/s.
    world.SetPose(body, {50, 0, 0}, {});
    world.Step(kDt);
    EXPECT_NEAR(world.Velocity(body).Length(), 0, 1e-4f);
}

TEST(RigidBodyTest, KinematicFlagStopsAndResumesSimulation) {
    PhysicsWorld world;
    BodyId body = world.Add(DynamicBox({0, 10, 0}, {0.5f, 0.5f, 0.5f}, 1));
    EXPECT_TRUE(world.IsDynamic(body));
    world.SetKinematic(body, true);
    EXPECT_FALSE(world.IsDynamic(body));
    for (int i = 0; i < 30; ++i)
        world.Step(kDt);
    EXPECT_EQ(world.Position(body).y, 10.0f);
    // Half a second of free fall is about 1.2 m, enough to pass below 9. A body left frozen after
    // the switch would still be at 10.
    world.SetKinematic(body, false);
    for (int i = 0; i < 30; ++i)
        world.Step(kDt);
    EXPECT_LT(world.Position(body).y, 9.0f);
}

TEST(RigidBodyTest, BoxesComeToRestOnBoxAndMeshFloorsAndPileUp) {
    for (bool meshFloor : {false, true}) {
        SCOPED_TRACE(meshFloor ? "mesh floor" : "box floor");
        PhysicsWorld world;
        if (meshFloor) {
            testing::AddMeshFloor(world);
        } else {
            AddFloor(world);
        }
        BodyId lower = world.Add(DynamicBox({0, 1, 0}, {0.5f, 0.5f, 0.5f}, 1));
        // The small sideways offset still leaves the centre of the upper box well over the lower
        // one, so the pile should hold: 0.5 for the lower centre, and 0.5 + 1 = 1.5 for the upper.
        BodyId upper = world.Add(DynamicBox({0.1f, 3, 0}, {0.5f, 0.5f, 0.5f}, 1));
        for (int i = 0; i < 180; ++i)
            world.Step(kDt);
        EXPECT_NEAR(world.Position(lower).y, 0.5f, 0.02f);
        EXPECT_NEAR(world.Position(upper).y, 1.5f, 0.03f);
    }
}

TEST(RigidBodyTest, WritingBackTheSamePoseEveryStepLeavesARestingBoxAlone) {
    // What a scene does when it syncs every transform into the world before each step.
    PhysicsWorld world;
    AddFloor(world);
    // Starts at its resting height, centre 0.5 above the floor, so any later change comes from the
    // repeated writes or the solver.
    BodyId box = world.Add(DynamicBox({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 1));
    BodyDesc tiltedDesc = DynamicBox({3, 1, 0}, {0.5f, 0.5f, 0.5f}, 1);
    tiltedDesc.rotation = Quat::Euler(30, 40, 0);
    BodyId tilted = world.Add(tiltedDesc);
    // Tilted has to fall, tip and settle in these three seconds while its pose is being rewritten.
    // If an unchanged SetPose cleared the velocity, each step would begin from rest and the box
    // could not swing down normally.
    for (int i = 0; i < 180; ++i) {
        for (BodyId body : {box, tilted})
            world.SetPose(body, world.Position(body), world.Rotation(body));
        world.Step(kDt);
    }
    EXPECT_NEAR(world.Position(box).y, 0.5f, 0.01f);
    EXPECT_NEAR(world.Position(tilted).y, 0.5f, 0.02f);  // tipped over onto a face
    EXPECT_LT(world.Velocity(tilted).Length(), 0.05f);
}

TEST(RigidBodyTest, AMovingMeshBodyCollidesAsItsConvexHull) {
    PhysicsWorld world;
    AddFloor(world);
    BodyDesc desc;
    // A square pyramid, 1 m high, base 1 m square.
    desc.shape = ShapeDesc::TriangleMesh(
        {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0}},
        {0, 1, 2, 0, 2, 3, 0, 4, 1, 1, 4, 2, 2, 4, 3, 3, 4, 0});
    // The base lies at local y 0, so resting on it means a position of 0. Position therefore has
    // to report the origin of the description, even though the centre of mass of a pyramid is
    // higher up.
    desc.position = {0, 2, 0};
    desc.mass = 1;
    BodyId pyramid = world.Add(desc);
    for (int i = 0; i < 180; ++i)
        world.Step(kDt);
    EXPECT_NEAR(world.Position(pyramid).y, 0.0f, 0.03f);
}

TEST(RigidBodyTest, StaleHandlesReadAsInvalidAndNeverReachANewBody) {
    PhysicsWorld world;
    log::TakeLines();
    BodyId first = world.Add(StaticBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}));
    world.Remove(first);
    EXPECT_FALSE(world.IsValid(first));
    BodyId second = world.Add(StaticBox({7, 0, 0}, {0.5f, 0.5f, 0.5f}));
    // The reuse is what gives the test its force: a lookup by index alone would find the second
    // body through the first handle.
    EXPECT_EQ(second.index, first.index);            // the slot is reused ...
    EXPECT_NE(second.generation, first.generation);  // ... under a new generation
    EXPECT_TRUE(world.IsValid(second));
    EXPECT_FALSE(world.IsValid(BodyId{}));

    // Through the stale handle neither the move nor the second removal may take effect, so the new
    // body stays at x 7 and the count stays at 1.
    world.SetPose(first, {100, 0, 0}, {});
    world.Remove(first);
    EXPECT_EQ(world.Position(second), Vec3(7, 0, 0));
    EXPECT_EQ(world.BodyCount(), 1u);
    // Reading through a stale handle gives zero instead of the position of whichever body now
    // holds the slot.
    EXPECT_EQ(world.Position(first), Vec3::Zero());
    EXPECT_TRUE(AnyErrorMentions(log::TakeLines(), "does not exist"));
}

TEST(RigidBodyTest, BadDescriptionsAreLoggedAndGiveAUsableBody) {
    struct Case {
        const char* name;
        BodyDesc desc;
        const char* logged;
    };
    BodyDesc negativeBox = StaticBox({0, 0, 0}, {-1, 0.5f, 0.5f});
    BodyDesc nanSphere;
    nanSphere.shape = ShapeDesc::Sphere(std::nanf(""));
    BodyDesc badMesh;
    // Neither part is usable: index 7 lies beyond the three vertices, and the trailing 0, 2 does
    // not complete a triangle.
    badMesh.shape = ShapeDesc::TriangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7, 0, 2});
    BodyDesc negativeMass = StaticBox({0, 0, 0}, {0.5f, 0.5f, 0.5f});
    negativeMass.mass = -3;
    BodyDesc badLayer = StaticBox({0, 0, 0}, {0.5f, 0.5f, 0.5f});
    // Query masks have 32 bits, so a layer of 40 has no bit to stand for it.
    badLayer.layer = 40;
    // Two faults at once: a position that is not a number, and an all-zero rotation that cannot be
    // normalised.
    BodyDesc badPose = StaticBox({std::nanf(""), 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 0, 0});
    const Case cases[] = {
        {"negative box", negativeBox, "half extent x"}, {"nan sphere", nanSphere, "radius"},
        {"broken mesh", badMesh, "no usable triangle"}, {"negative mass", negativeMass, "mass"},
        {"layer out of range", badLayer, "layer 40"},   {"bad pose", badPose, "not finite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        log::TakeLines();
        BodyId body = world.Add(c.desc);
        EXPECT_TRUE(AnyErrorMentions(log::TakeLines(), c.logged));
        ASSERT_TRUE(world.IsValid(body));
        // A negative mass must not turn the body dynamic, and the other descriptions leave the
        // mass as it was.
        EXPECT_FALSE(world.IsDynamic(body));
        world.Step(kDt);
        RayHit hit;
        // Hits only if the body ended up with a finite position and a real shape within 10 m below
        // the start. The full mask keeps the replaced layer from mattering.
        EXPECT_TRUE(world.Raycast(world.Position(body) + Vec3{0, 5, 0}, {0, -1, 0}, 10, ~0u, hit));
    }
}

TEST(RigidBodyTest, StepIgnoresNonPositiveTimes) {
    PhysicsWorld world;
    BodyId body = world.Add(DynamicBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 1));
    log::TakeLines();
    // Zero is a quiet no-op, whereas negative and NaN times are reported.
    world.Step(0);
    EXPECT_TRUE(log::TakeLines().empty());
    world.Step(-1);
    world.Step(std::nanf(""));
    EXPECT_TRUE(AnyErrorMentions(log::TakeLines(), "not a positive time"));
    // The body is dynamic and default gravity applies, so any simulated time would have moved it.
    EXPECT_EQ(world.Position(body), Vec3(0, 0, 0));
    EXPECT_EQ(world.Velocity(body), Vec3(0, 0, 0));
}

TEST(RigidBodyTest, FlagsAndIdsReadBack) {
    PhysicsWorld world;
    BodyId body = world.Add(StaticBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}));
    world.SetTrigger(body, true);
    world.SetLayer(body, 4);
    world.SetUserId(body, 1234);
    world.SetEnabled(body, false);
    EXPECT_TRUE(world.IsTrigger(body));
    EXPECT_EQ(world.Layer(body), 4);
    EXPECT_EQ(world.UserId(body), 1234u);
    EXPECT_FALSE(world.IsEnabled(body));
    RayHit hit;
    // The ray would meet the top face at y 0.5 if the body were enabled.
    EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10, ~0u, hit));
}

}  // namespace
}  // namespace engine
