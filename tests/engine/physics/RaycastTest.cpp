/*
 * Casts rays through one small scene and checks which body is reported, at what distance and
 * point, and with which normal. SetUp rebuilds the scene for each test, so a test may disable,
 * move, add or remove bodies without affecting the others. No test here steps the world, so each
 * cast has to work from the bodies as they were last added or edited.
 */
#include <gtest/gtest.h>

#include <optional>

#include "PhysicsTestHelpers.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using testing::KinematicSphere;
using testing::StaticBox;
using testing::TriggerBox;

// Along +z from the origin: a trigger at 1.5 m, a box at 4.5 m, a box on layer 3 at 9.5 m;
// along +x a kinematic sphere on layer 1 at 4 m.
class RaycastTest : public ::testing::Test {
  protected:
    void SetUp() override {
        trigger = world.Add(TriggerBox({0, 0, 2}, {0.5f, 0.5f, 0.5f}));
        // A half extent of 0.5 puts the face that meets the ray half a metre before the centre: 5
        // - 0.5 = 4.5. No layer is set here, yet the table row with mask 1u expects this box, so
        // the default layer is 0.
        BodyDesc nearDesc = StaticBox({0, 0, 5}, {0.5f, 0.5f, 0.5f});
        nearDesc.userId = 42;
        nearBox = world.Add(nearDesc);
        BodyDesc farDesc = StaticBox({0, 0, 10}, {0.5f, 0.5f, 0.5f});
        farDesc.layer = 3;
        farBox = world.Add(farDesc);
        BodyDesc sphereDesc = KinematicSphere({5, 0, 0}, 1.0f);
        sphereDesc.layer = 1;
        sphere = world.Add(sphereDesc);
    }

  public:  // the case table below names the bodies by member pointer
    PhysicsWorld world;
    BodyId trigger, nearBox, farBox, sphere;
};

TEST_F(RaycastTest, FindsTheClosestBodyTheMaskAndSettingsAllow) {
    struct Case {
        const char* name;
        Vec3 direction;
        float maxDistance;
        std::uint32_t mask;
        bool hitTriggers;
        // Read through this only after a hit is confirmed, because a null member pointer must not
        // be dereferenced.
        BodyId RaycastTest::*expected;  // null member: no hit
        float distance;
        Vec3 normal;
    };
    // The mask holds one bit per layer: 1u << 3 lets farBox through and hides the trigger and
    // nearBox, even with hitTriggers on. In the "too short" row the ray ends at 4.0, before the
    // face at 4.5.
    const Case cases[] = {
        {"trigger stops the ray", {0, 0, 1}, 100, ~0u, true, &RaycastTest::trigger, 1.5f, {0, 0, -1}},
        {"rays pass triggers", {0, 0, 1}, 100, ~0u, false, &RaycastTest::nearBox, 4.5f, {0, 0, -1}},
        {"mask sees layer 3 only", {0, 0, 1}, 100, 1u << 3, true, &RaycastTest::farBox, 9.5f, {0, 0, -1}},
        {"too short", {0, 0, 1}, 4.0f, ~0u, false, nullptr, 0, {}},
        {"empty mask", {0, 0, 1}, 100, 0u, true, nullptr, 0, {}},
        {"unnormalised direction", {0, 0, 7}, 100, 1u, false, &RaycastTest::nearBox, 4.5f, {0, 0, -1}},
        {"sphere on layer 1", {1, 0, 0}, 100, 1u << 1, true, &RaycastTest::sphere, 4.0f, {-1, 0, 0}},
        {"sphere masked out", {1, 0, 0}, 100, 1u, true, nullptr, 0, {}},
        {"nothing behind", {0, 0, -1}, 100, ~0u, true, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This setting belongs to the world and outlives a cast, so each row has to write it or it
        // would inherit the previous row's.
        world.queriesHitTriggers = c.hitTriggers;
        RayHit hit;
        bool found = world.Raycast({0, 0, 0}, c.direction, c.maxDistance, c.mask, hit);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.body, this->*c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
        // For direction {0, 0, 7} the expected point is {0, 0, 1} * 4.5, so distance counts
        // metres, not multiples of the direction passed in.
        EXPECT_NEAR(Distance(hit.point, c.direction.Normalized() * c.distance), 0.0f, 2e-3f);
        EXPECT_NEAR(Dot(hit.normal, c.normal), 1.0f, 1e-3f);
    }
}

TEST_F(RaycastTest, CarriesTheUserIdOfTheBodyHit) {
    RayHit hit;
    // Starts beyond the trigger's far face at z 2.5, so the box is the first body ahead.
    ASSERT_TRUE(world.Raycast({0, 0, 3}, {0, 0, 1}, 100, ~0u, hit));
    EXPECT_EQ(hit.body, nearBox);
    EXPECT_EQ(hit.userId, 42u);
}

TEST_F(RaycastTest, DisabledMovedAndRemovedBodiesAreSeenWhereTheyAreNow) {
    RayHit hit;
    world.SetEnabled(trigger, false);
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 100, ~0u, hit));
    EXPECT_EQ(hit.body, nearBox);

    // Moved by code and cast against before any step: the ray must see the new place.
    world.SetPose(nearBox, {0, 0, 20}, {});
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 100, ~0u, hit));
    EXPECT_EQ(hit.body, farBox);

    // With farBox gone, the moved box is next: its centre at 20 less 0.5 gives 19.5.
    world.Remove(farBox);
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 100, ~0u, hit));
    EXPECT_EQ(hit.body, nearBox);
    EXPECT_NEAR(hit.distance, 19.5f, 2e-3f);

    // queriesHitTriggers is untouched in this test, so expecting the trigger also pins down its
    // default.
    world.SetEnabled(trigger, true);
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 100, ~0u, hit));
    EXPECT_EQ(hit.body, trigger);
}

TEST_F(RaycastTest, ARayStartingInsideABodyDoesNotHitIt) {
    // The aim ray starts inside the player's own capsule.
    RayHit hit;
    // The start is the trigger's centre, and triggers count by default, so a cast that reported
    // bodies around its start would name the trigger.
    ASSERT_TRUE(world.Raycast({0, 0, 2}, {0, 0, 1}, 100, ~0u, hit));
    EXPECT_EQ(hit.body, nearBox);
}

TEST_F(RaycastTest, ScaleAndShapeOffsetMoveTheSurface) {
    BodyDesc scaled = StaticBox({0, 10, 0}, {0.5f, 0.5f, 0.5f});
    // The scale multiplies the half extent, 0.5 * 4 = 2, which puts the left face at x -2.
    scaled.scale = {4, 1, 1};
    world.Add(scaled);
    BodyDesc offset;
    // The offset is in the shape's own space: a surface at 3 + 0.5 = 3.5 while the body stays at z
    // 0.
    offset.shape = ShapeDesc::Sphere(0.5f, {0, 0, 3});
    offset.position = {0, 20, 0};
    world.Add(offset);

    RayHit hit;
    ASSERT_TRUE(world.Raycast({-10, 10, 0}, {1, 0, 0}, 100, ~0u, hit));
    EXPECT_NEAR(hit.point.x, -2.0f, 2e-3f);
    ASSERT_TRUE(world.Raycast({0, 20, 10}, {0, 0, -1}, 100, ~0u, hit));
    EXPECT_NEAR(hit.point.z, 3.5f, 2e-3f);
}

TEST_F(RaycastTest, TriangleMeshesAreHitFromEitherSide) {
    testing::AddMeshFloor(world, 5);
    RayHit hit;
    ASSERT_TRUE(world.Raycast({3, 4, 3}, {0, -1, 0}, 100, ~0u, hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    // From below the normal turns to face the ray, so it is not simply the triangle's winding
    // normal.
    ASSERT_TRUE(world.Raycast({3, -4, 3}, {0, 1, 0}, 100, ~0u, hit));
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-3f);
}

TEST_F(RaycastTest, BadRaysLogAnErrorAndMiss) {
    // Drops earlier messages so that the count below covers just the two bad casts.
    log::TakeLines();
    RayHit hit;
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, 100, ~0u, hit));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, std::nanf(""), ~0u, hit));
    auto lines = log::TakeLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, log::Level::Error);
    EXPECT_NE(lines[0].text.find("zero vector"), std::string::npos);
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 0, ~0u, hit));
}

}  // namespace
}  // namespace engine
