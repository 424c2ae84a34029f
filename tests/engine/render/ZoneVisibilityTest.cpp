// What the view reaches through zones and portals. The level: a room A (x -3..3, z 0..10), a
// wide hall B beyond it (x -10..10, z 10..20) through a door in the middle of A's far wall
// (x -1..1, 2.6 m high), and a room C beyond B (x 0..10, z 20..30) through a door at x 4..6.
// All 4 m high; the eye looks with a 60 degree view at 16:9.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ZoneVisibility.h"

namespace engine::render {
namespace {

const Bounds kRoomA{{-3, 0, 0}, {3, 4, 10}};
const Bounds kHallB{{-10, 0, 10}, {10, 4, 20}};
const Bounds kRoomC{{0, 0, 20}, {10, 4, 30}};

PortalQuad Doorway(float x0, float x1, float z, bool open) {
    return {{Vec3{x0, 0, z}, Vec3{x1, 0, z}, Vec3{x1, 2.6f, z}, Vec3{x0, 2.6f, z}}, open};
}

Mat4 ViewFrom(Vec3 eye, Vec3 forward) {
    return Mat4::Perspective(60.0f * kDegToRad, 16.0f / 9.0f, 0.05f, 200.0f) *
           Mat4::LookAlong(eye, forward.Normalized(), Vec3::Up());
}

Bounds BoxAt(Vec3 centre) {
    return {centre - Vec3::One() * 0.25f, centre + Vec3::One() * 0.25f};
}

struct Case {
    const char* name;
    Vec3 eye, forward;
    bool doorAB, doorBC;
    Vec3 thing;
    bool shown;
};

TEST(ZoneVisibilityTest, ShowsWhatTheEyeReachesThroughOpenDoorsInView) {
    const Vec3 ahead{0, 0, 1};
    const Case cases[] = {
        {"in the eye's own room", {0, 1.6f, 2}, ahead, false, false, {0, 1, 8}, true},
        {"behind a shut door", {0, 1.6f, 2}, ahead, false, true, {0, 1, 15}, false},
        {"through an open door", {0, 1.6f, 2}, ahead, true, false, {0, 1, 15}, true},
        {"beyond an open door but beside the doorway",
         {0, 1.6f, 2},
         ahead,
         true,
         false,
         {2.5f, 1, 11},
         false},
        {"through two open doors in line", {0, 1.6f, 9}, ahead, true, true, {7.3f, 1, 25}, true},
        {"through an open door, then a shut one", {0, 1.6f, 9}, ahead, true, false, {7.3f, 1, 25}, false},
        {"the second door seen past the first doorway's edge",
         {0, 1.6f, 2},
         ahead,
         true,
         true,
         {7.3f, 1, 25},
         false},
        {"the open door out of view", {1.5f, 1.6f, 9}, {1, 0, 0}, true, true, {8, 1, 14}, false},
        {"the same door turned to", {1.5f, 1.6f, 9}, {-0.4f, 0, 1}, true, true, {-1, 1, 14}, true},
        {"eye in the doorway stands in both rooms", {0, 1.6f, 10}, ahead, false, false, {0, 1, 15}, true},
        {"eye in the doorway, the room after next still shut",
         {0, 1.6f, 10},
         ahead,
         false,
         false,
         {7.3f, 1, 25},
         false},
        {"eye outside every zone hides nothing", {0, 1.6f, -5}, ahead, false, false, {7.3f, 1, 25}, true},
        {"a thing in no zone is never hidden", {0, 1.6f, 2}, ahead, false, false, {0, 6, 20}, true},
        {"a thing across a shut doorway shows from either room",
         {0, 1.6f, 2},
         ahead,
         false,
         false,
         {0, 1, 10},
         true},
    };
    const std::vector<Bounds> zones = {kRoomA, kHallB, kRoomC};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PortalQuad> portals = {Doorway(-1, 1, 10, c.doorAB), Doorway(4, 6, 20, c.doorBC)};
        ZoneVisibility visibility;
        visibility.Compute(zones, portals, ViewFrom(c.eye, c.forward), c.eye);
        EXPECT_EQ(visibility.Shows(BoxAt(c.thing)), c.shown);
    }
}

TEST(ZoneVisibilityTest, AZoneIsSeenOnlyThroughThePartOfTheScreenItsDoorwayCovers) {
    const Vec3 eye{0, 1.6f, 2};
    ZoneVisibility visibility;
    const std::vector<Bounds> zones = {kRoomA, kHallB, kRoomC};
    const std::vector<PortalQuad> portals = {Doorway(-1, 1, 10, true), Doorway(4, 6, 20, true)};
    visibility.Compute(zones, portals, ViewFrom(eye, {0, 0, 1}), eye);
    ASSERT_TRUE(visibility.Culls());
    const ScreenRect& room = visibility.SeenThrough(0);
    EXPECT_TRUE(room.Covers(ScreenRect::Whole()));
    // The doorway 8 m ahead, 2 m wide: x within +-(1/8) / (tan 30 * 16/9) of the centre.
    const ScreenRect& hall = visibility.SeenThrough(1);
    EXPECT_NEAR(hall.x0, -0.122f, 0.002f);
    EXPECT_NEAR(hall.x1, 0.122f, 0.002f);
    // Its top 1 m above the eye, its foot 1.6 m below: y from -1.6/8 to 1/8 over tan 30.
    EXPECT_NEAR(hall.y0, -0.346f, 0.002f);
    EXPECT_NEAR(hall.y1, 0.217f, 0.002f);
    EXPECT_TRUE(visibility.SeenThrough(2).Empty());
}

TEST(ZoneVisibilityTest, WithoutZonesNothingIsHidden) {
    ZoneVisibility visibility;
    const Vec3 eye{0, 1.6f, 2};
    visibility.Compute({}, {}, ViewFrom(eye, {0, 0, 1}), eye);
    EXPECT_FALSE(visibility.Culls());
    EXPECT_TRUE(visibility.Shows(BoxAt({0, 1, 15})));
}

}  // namespace
}  // namespace engine::render
