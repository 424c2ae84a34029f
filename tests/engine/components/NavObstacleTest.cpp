// What of a room the navigation bake takes: static solids stand in the mesh as obstacles, a
// ramp stays walkable, triggers and bodies that move are left out.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ComponentTestSupport.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace components_test {
namespace {

using engine::Vec3;

float Length(const std::vector<Vec3>& path) {
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        length += engine::Distance(path[i - 1], path[i]);
    return length;
}

struct PieceCase {
    std::string piece;
    std::function<void(ComponentRun&)> place;
    // Whether the straight 12 m walk across the room at z = 0 must go round the piece.
    bool blocksTheWay;
    // A point on or under the piece, and whether a walker from the floor can stand there.
    Vec3 probe;
    bool probeReachable;
};

// A counter 1 m high and 8 m long across the walk; a floor agent climbs 0.4 m at most.
void Counter(ComponentRun& run, bool trigger) {
    run.Box("Counter", {0, 0.5f, 0}, {2, 1, 8}).GetComponent<engine::BoxCollider>()->isTrigger = trigger;
}

void Crate(ComponentRun& run, bool kinematic) {
    engine::SceneObject& crate = run.Box("Crate", {0, 0.5f, 0}, {2, 1, 8});
    crate.AddComponent<engine::Rigidbody>()->isKinematic = kinematic;
}

// A plank 6 m long tilted 12 degrees, its low end in the floor: 0.6 m up at its middle.
void Ramp(ComponentRun& run) {
    engine::SceneObject& ramp = run.Box("Ramp", {0, 0.55f, 6}, {6, 0.2f, 2});
    ramp.SetRotation(engine::Quat::AngleAxis(12, Vec3::Forward()));
}

class NavObstacles : public ::testing::TestWithParam<PieceCase> {};

TEST_P(NavObstacles, TheBakeTakesStaticSolidsAsTheRoomsObstaclesAndLeavesTheRestOut) {
    const PieceCase& c = GetParam();
    ComponentRun run;
    run.Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    c.place(run);
    run.Frames(3);  // bodies take their motion
    ASSERT_TRUE(run.Runtime().Navigation().Bake(engine::NavBuildSettings{}));
    const engine::NavMesh* mesh = run.Runtime().Navigation().Mesh();
    ASSERT_NE(mesh, nullptr);

    std::vector<Vec3> across;
    ASSERT_TRUE(mesh->FindPath({-6, 0, 0}, {6, 0, 0}, across));
    EXPECT_LT(engine::Distance(across.back(), Vec3{6, 0, 0}), 0.3f) << c.piece << ": the far side is reached";
    if (c.blocksTheWay)
        EXPECT_GT(Length(across), 14.0f) << c.piece << ": the walk goes round it";
    else
        EXPECT_LT(Length(across), 12.3f) << c.piece << ": the walk goes straight through";

    std::vector<Vec3> up;
    ASSERT_TRUE(mesh->FindPath({-8, 0, -8}, c.probe, up));
    const bool reached = engine::Distance(up.back(), c.probe) < 0.3f;
    EXPECT_EQ(reached, c.probeReachable) << c.piece << ": the walk to the probe ends at " << up.back().x
                                         << ", " << up.back().y << ", " << up.back().z;
}

// A machine 5 m square stands as a solid block, whatever its height: the floor it stands on
// is not walkable inside it, neither crouched (under 2 m of headroom) nor standing.
TEST(NavObstacles, ABigMachineHoldsNoFloorInside) {
    for (float height : {1.6f, 2.6f}) {
        ComponentRun run;
        run.Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        run.Box("Machine", {0, 0.5f * height, 0}, {5, height, 5});
        run.Frames(3);
        ASSERT_TRUE(run.Runtime().Navigation().Bake(engine::NavBuildSettings{}));
        const engine::NavMesh* mesh = run.Runtime().Navigation().Mesh();
        ASSERT_NE(mesh, nullptr);
        for (Vec3 inside : {Vec3{0, 0, 0}, Vec3{1.5f, 0, -1.5f}, Vec3{-1.5f, 0, 1.5f}}) {
            const auto onNav = mesh->ClosestPoint(inside, {0.1f, 0.3f, 0.1f}, engine::NavWalker::CanCrouch);
            EXPECT_FALSE(onNav.has_value())
                << height << " m high: the mesh runs under it at " << inside.x << ", " << inside.z;
        }
        EXPECT_TRUE(mesh->ClosestPoint({0, 0, -3.5f}, {0.1f, 0.3f, 0.1f}).has_value())
            << height << " m high: the floor in front of it is walkable";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, NavObstacles,
    ::testing::Values(
        PieceCase{"a counter", [](ComponentRun& run) { Counter(run, false); }, true, {0, 1, 0}, false},
        PieceCase{"a ramp", Ramp, false, {0, 0.65f, 6}, true},
        PieceCase{"a trigger box", [](ComponentRun& run) { Counter(run, true); }, false, {0, 0, 0}, true},
        PieceCase{"a pushed crate", [](ComponentRun& run) { Crate(run, false); }, false, {0, 0, 0}, true},
        PieceCase{"a kinematic crate", [](ComponentRun& run) { Crate(run, true); }, false, {0, 0, 0}, true}),
    [](const ::testing::TestParamInfo<PieceCase>& param) {
        std::string name;
        for (char ch : param.param.piece)
            if (ch != ' ') name += ch;
        return name;
    });

}  // namespace
}  // namespace components_test
