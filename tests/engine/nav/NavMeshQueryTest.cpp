#include "engine/nav/NavMesh.h"

#include "NavTestLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine::nav_test {
namespace {

// Whether the segment a-b passes over the rectangle [lo, hi] in the ground plane.
bool CrossesRect(Vec3 a, Vec3 b, Vec2 lo, Vec2 hi) {
    // Sample densely: the segments are metres long and the wall is half a metre thick.
    for (int i = 0; i <= 1000; ++i) {
        Vec3 p = Lerp(a, b, static_cast<float>(i) / 1000.0f);
        if (p.x > lo.x && p.x < hi.x && p.z > lo.y && p.z < hi.y) return true;
    }
    return false;
}

class NavMeshQueryTest : public QuietLog {};

TEST_F(NavMeshQueryTest, APathGoesAroundTheWallNotThroughIt) {
    auto mesh = FloorWithWall().Bake();
    ASSERT_TRUE(mesh);
    const Vec3 from{-5, 0, 1}, to{5, 0, -1};
    std::vector<Vec3> path;
    ASSERT_TRUE(mesh->FindPath(from, to, path));
    ASSERT_GE(path.size(), 3u) << "a straight line would cross the wall";
    EXPECT_LT(HorizontalDistance(path.front(), from), 0.05f);
    EXPECT_LT(HorizontalDistance(path.back(), to), 0.05f);
    for (std::size_t i = 1; i < path.size(); ++i) {
        EXPECT_FALSE(CrossesRect(path[i - 1], path[i], {-kWallHalfThickness, -kWallHalfLength},
                                 {kWallHalfThickness, kWallHalfLength}))
            << "segment " << i;
    }
    // Around an end of the wall and keeping the agent's radius from it: at least the two legs
    // via the corner.
    float viaCorner =
        Distance(from, {0, 0, kWallHalfLength + 0.4f}) + Distance({0, 0, kWallHalfLength + 0.4f}, to);
    EXPECT_GT(PathLength(path), viaCorner - 0.3f);
    EXPECT_LT(PathLength(path), viaCorner + 1.0f);
}

class NavMeshTileSizeTest : public QuietLog, public ::testing::WithParamInterface<float> {};

// Baked in small tiles the walls and floor are cut at tile borders; the walk must barely
// notice (a corridor through a point where four tiles meet can add a slight bend).
TEST_P(NavMeshTileSizeTest, TheWalkAroundTheWallIsTheSameHoweverTheLevelIsTiled) {
    NavBuildSettings settings;
    settings.tileSize = GetParam();
    auto mesh = FloorWithWall().Bake(settings);
    ASSERT_TRUE(mesh);
    NavBuildSettings single;
    single.tileSize = 0;
    auto reference = FloorWithWall().Bake(single);
    ASSERT_TRUE(reference);
    std::vector<Vec3> path, referencePath;
    ASSERT_TRUE(mesh->FindPath({-5, 0, 1}, {5, 0, -1}, path));
    ASSERT_TRUE(reference->FindPath({-5, 0, 1}, {5, 0, -1}, referencePath));
    EXPECT_NEAR(PathLength(path), PathLength(referencePath), 0.03f * PathLength(referencePath));
    EXPECT_LT(HorizontalDistance(path.back(), {5, 0, -1}), 0.05f);
    EXPECT_TRUE(TakeErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(TileSizes, NavMeshTileSizeTest, ::testing::Values(2.0f, 3.3f, 7.0f, 24.0f));

TEST_F(NavMeshQueryTest, AStraightWalkOnOpenFloorIsOneSegment) {
    auto mesh = OpenFloor().Bake();
    ASSERT_TRUE(mesh);
    std::vector<Vec3> path;
    ASSERT_TRUE(mesh->FindPath({-5, 0, -5}, {5, 0, 5}, path));
    EXPECT_EQ(path.size(), 2u);
    EXPECT_NEAR(PathLength(path), std::sqrt(200.0f), 0.05f);
}

struct UnreachableCase {
    const char* name;
    Vec3 goal;
    Vec3 expectedEnd;  // the reachable point nearest the goal
};

class NavMeshUnreachableTest : public QuietLog, public ::testing::WithParamInterface<UnreachableCase> {};

TEST_P(NavMeshUnreachableTest, PathEndsAtTheReachablePointNearestTheGoal) {
    auto mesh = FloorAndIsland().Bake();
    ASSERT_TRUE(mesh);
    ASSERT_TRUE(mesh->ClosestPoint({16, 0, 0})) << "the island must be on the mesh";
    std::vector<Vec3> path;
    ASSERT_TRUE(mesh->FindPath({-6, 0, -6}, GetParam().goal, path));
    ASSERT_GE(path.size(), 2u);
    EXPECT_LT(HorizontalDistance(path.back(), GetParam().expectedEnd), 0.3f)
        << path.back().x << ", " << path.back().z;
    EXPECT_TRUE(TakeErrors().empty());
}

// The main floor's walkable edge is agentRadius (0.4 m) inside its 10 m border.
INSTANTIATE_TEST_SUITE_P(Table, NavMeshUnreachableTest,
                         ::testing::Values(UnreachableCase{"OnTheIsland", {16, 0, 1.5f}, {9.6f, 0, 1.5f}},
                                           UnreachableCase{"FarOffTheSide", {0, 0, 40}, {0, 0, 9.6f}},
                                           UnreachableCase{"OffACorner", {-30, 0, -30}, {-9.6f, 0, -9.6f}},
                                           UnreachableCase{"HighAboveTheFloor", {3, 50, 3}, {3, 0, 3}}),
                         CaseName{});

TEST_F(NavMeshQueryTest, AStartOffTheMeshIsSnappedOntoIt) {
    auto mesh = OpenFloor().Bake();
    ASSERT_TRUE(mesh);
    std::vector<Vec3> path;
    ASSERT_TRUE(mesh->FindPath({0, 0, -30}, {0, 0, 5}, path));
    EXPECT_LT(HorizontalDistance(path.front(), {0, 0, -9.6f}), 0.3f);
}

TEST_F(NavMeshQueryTest, ClosestPointSearchesOnlyWithinItsExtents) {
    auto mesh = OpenFloor().Bake();
    ASSERT_TRUE(mesh);
    auto above = mesh->ClosestPoint({2, 1.5f, 3});
    ASSERT_TRUE(above);
    EXPECT_NEAR(above->x, 2, 0.01f);
    EXPECT_NEAR(above->y, 0, 0.15f);
    EXPECT_NEAR(above->z, 3, 0.01f);
    EXPECT_FALSE(mesh->ClosestPoint({2, 10, 3}));
    EXPECT_FALSE(mesh->ClosestPoint({0, 0, 15}));
    EXPECT_TRUE(mesh->ClosestPoint({0, 0, 15}, {1, 1, 6}));
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(NavMeshQueryTest, PointsThatAreNotFiniteAreRefused) {
    auto mesh = OpenFloor().Bake();
    ASSERT_TRUE(mesh);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Vec3> path{{1, 2, 3}};
    EXPECT_FALSE(mesh->FindPath({nan, 0, 0}, {1, 0, 1}, path));
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(mesh->FindPath({0, 0, 0}, {1, std::numeric_limits<float>::infinity(), 1}, path));
    EXPECT_FALSE(mesh->ClosestPoint({0, nan, 0}));
    EXPECT_FALSE(mesh->ClosestPoint({0, 0, 0}, {1, -1, 1}));
    EXPECT_EQ(TakeErrors().size(), 4u);
}

// Detour turns coordinates into tile indices with a plain conversion to int; points this far
// out once crashed the nearest-polygon search.
const float kFarCoordinates[] = {1e8f, 1e20f, -1e20f, 3e38f, std::numeric_limits<float>::max()};

TEST_F(NavMeshQueryTest, PointsFarBeyondAnyLevelAreRefused) {
    auto mesh = OpenFloor().Bake();
    ASSERT_TRUE(mesh);
    for (float far : kFarCoordinates) {
        SCOPED_TRACE(far);
        std::vector<Vec3> path;
        EXPECT_FALSE(mesh->FindPath({far, 0, 0}, {1, 0, 1}, path));
        EXPECT_FALSE(mesh->FindPath({0, 0, 0}, {1, 0, far}, path));
        EXPECT_FALSE(mesh->ClosestPoint({0, far, 0}));
        EXPECT_FALSE(mesh->ClosestPoint({0, 0, 0}, {far, 1, 1}));
        EXPECT_EQ(TakeErrors().size(), 4u);
    }
    EXPECT_TRUE(mesh->ClosestPoint({1e6f, 0, 0}, {2e6f, 10, 2e6f})) << "a wide search is still allowed";
}

}  // namespace
}  // namespace engine::nav_test
