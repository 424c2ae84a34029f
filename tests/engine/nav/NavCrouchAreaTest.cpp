// Ways only a crouching walker fits through: a wall across the floor with a gap under a low
// beam and, in some levels, a doorway a standing walker passes. The player's walks use the low
// way where it serves; the monsters' walks and the crowd that moves them never go under it.
#include "engine/nav/NavCrowd.h"

#include "NavTestLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace engine::nav_test {
namespace {

constexpr float kWallZ = 0.15f;      // the wall across the floor is 0.3 m thick, at z = 0
constexpr float kLowGapHalf = 0.8f;  // the gap under the beam is 1.6 m wide
constexpr float kBeamClearance =
    1.35f;  // lower than a standing agent (2 m), higher than a crouched one (1 m)
constexpr float kDoorHalf = 1.0f;
constexpr float kRadius = 0.4f;  // the bake's default agent radius
constexpr float kCell = 0.2f;    // the bake's default cell size: the mesh's edges lie within one of it

struct LowWayLevel {
    const char* name;
    float lowX;                 // the middle of the gap under the beam
    std::optional<float> door;  // the middle of a doorway in the same wall, when there is one
    float startX;               // the walk goes from (startX, -6) to (startX, 6), across the wall
    bool crouchingGoesUnder;    // the player's shortest walk is under the beam
};

TriangleSoup Build(const LowWayLevel& level) {
    TriangleSoup soup = OpenFloor();
    std::vector<std::pair<float, float>> gaps{{level.lowX - kLowGapHalf, level.lowX + kLowGapHalf}};
    if (level.door) gaps.emplace_back(*level.door - kDoorHalf, *level.door + kDoorHalf);
    std::sort(gaps.begin(), gaps.end());
    float x = -10;
    for (auto [from, to] : gaps) {
        soup.AddBox({x, 0, -kWallZ}, {from, 3, kWallZ});
        x = to;
    }
    soup.AddBox({x, 0, -kWallZ}, {10, 3, kWallZ});
    soup.AddBox({level.lowX - kLowGapHalf, kBeamClearance, -kWallZ}, {level.lowX + kLowGapHalf, 3, kWallZ});
    return soup;
}

// Where a standing body of the agent's radius, centred at p, would reach in under the beam.
bool UnderTheBeam(const LowWayLevel& level, Vec3 p) {
    return std::abs(p.x - level.lowX) < kLowGapHalf && std::abs(p.z) < kWallZ + kRadius - kCell;
}

// Points every 5 cm along the stretch a -> b.
template <class Check>
void AlongStretch(Vec3 a, Vec3 b, Check&& check) {
    const int steps = std::max(1, static_cast<int>(Distance(a, b) / 0.05f));
    for (int i = 0; i <= steps; ++i)
        check(Lerp(a, b, static_cast<float>(i) / static_cast<float>(steps)));
}

float WalkLength(const std::vector<NavWaypoint>& walk) {
    float length = 0;
    for (std::size_t i = 1; i < walk.size(); ++i)
        length += Distance(walk[i - 1].point, walk[i].point);
    return length;
}

class NavCrouchAreaTest : public QuietLog, public ::testing::WithParamInterface<LowWayLevel> {
  protected:
    void SetUp() override {
        QuietLog::SetUp();
        mesh_ = Build(GetParam()).Bake();
        ASSERT_TRUE(mesh_);
    }

    Vec3 Start() const { return {GetParam().startX, 0, -6}; }
    Vec3 Goal() const { return {GetParam().startX, 0, 6}; }

    std::optional<NavMesh> mesh_;
};

TEST_P(NavCrouchAreaTest, ThePlayerCrouchesOnlyUnderTheBeamAndOnlyWhereItIsTheShortestWay) {
    const LowWayLevel& level = GetParam();
    std::vector<NavWaypoint> walk;
    ASSERT_TRUE(mesh_->FindPath(Start(), Goal(), walk, NavWalker::CanCrouch));
    ASSERT_GE(walk.size(), 2u);
    EXPECT_LT(HorizontalDistance(walk.back().point, Goal()), 0.1f) << "the player reaches the far side";
    EXPECT_FALSE(walk.front().crouched) << "the first corner is where the walk starts";

    bool crouched = false;
    for (std::size_t i = 1; i < walk.size(); ++i) {
        crouched |= walk[i].crouched;
        AlongStretch(walk[i - 1].point, walk[i].point, [&](Vec3 p) {
            if (walk[i].crouched) {
                // Crouched only in the gap and the agent's radius either side of the beam.
                EXPECT_LT(std::abs(p.x - level.lowX), kLowGapHalf) << p.x << ", " << p.z;
                EXPECT_LT(std::abs(p.z), kWallZ + kRadius + kCell) << p.x << ", " << p.z;
            } else {
                EXPECT_FALSE(UnderTheBeam(level, p)) << "upright under the beam at " << p.x << ", " << p.z;
            }
        });
    }
    EXPECT_EQ(crouched, level.crouchingGoesUnder);

    // The plain corners are the same walk.
    std::vector<Vec3> corners;
    ASSERT_TRUE(mesh_->FindPath(Start(), Goal(), corners, NavWalker::CanCrouch));
    EXPECT_NEAR(PathLength(corners), WalkLength(walk), 0.01f);
}

TEST_P(NavCrouchAreaTest, AStandingWalkNeverGoesUnderTheBeam) {
    const LowWayLevel& level = GetParam();
    std::vector<NavWaypoint> walk;
    ASSERT_TRUE(mesh_->FindPath(Start(), Goal(), walk, NavWalker::Standing));
    ASSERT_GE(walk.size(), 2u);
    for (std::size_t i = 1; i < walk.size(); ++i) {
        EXPECT_FALSE(walk[i].crouched);
        AlongStretch(walk[i - 1].point, walk[i].point, [&](Vec3 p) {
            EXPECT_FALSE(UnderTheBeam(level, p)) << "under the beam at " << p.x << ", " << p.z;
        });
    }
    if (level.door) {
        EXPECT_LT(HorizontalDistance(walk.back().point, Goal()), 0.1f) << "through the doorway";
        std::vector<NavWaypoint> crouchingWalk;
        ASSERT_TRUE(mesh_->FindPath(Start(), Goal(), crouchingWalk, NavWalker::CanCrouch));
        if (level.crouchingGoesUnder) {
            EXPECT_LT(WalkLength(crouchingWalk) + 2, WalkLength(walk));
        }
    } else {
        EXPECT_LT(walk.back().point.z, -kWallZ) << "the walk stops on the near side of the wall";
    }
    // Under the beam there is floor only for a walker who can crouch: the standing walker's
    // nearest floor lies off to the side, beyond the beam and its radius.
    const Vec3 underTheBeam{level.lowX, 0, 0};
    const Vec3 search{0.1f, 0.5f, 0.1f};
    auto crouching = mesh_->ClosestPoint(underTheBeam, search, NavWalker::CanCrouch);
    ASSERT_TRUE(crouching);
    EXPECT_LT(HorizontalDistance(*crouching, underTheBeam), 0.05f);
    if (auto standing = mesh_->ClosestPoint(underTheBeam, search, NavWalker::Standing)) {
        EXPECT_GT(HorizontalDistance(*standing, underTheBeam), kWallZ + kRadius - kCell)
            << standing->x << ", " << standing->z;
    }
}

// The monsters walk in the crowd: sent across, one never steps under the beam, and gets there
// by the doorway when there is one.
TEST_P(NavCrouchAreaTest, TheCrowdsAgentsKeepOutOfTheLowWay) {
    const LowWayLevel& level = GetParam();
    NavCrowd crowd(*mesh_, 4);
    NavAgentParams monster;
    monster.radius = kRadius;
    NavAgentId id = crowd.Add(Start(), monster);
    ASSERT_TRUE(crowd.SetDestination(id, Goal()));
    constexpr float kDt = 1.0f / 60.0f;
    for (int frame = 0; frame < 15 * 60; ++frame) {
        crowd.Update(kDt);
        ASSERT_FALSE(UnderTheBeam(level, crowd.Position(id)))
            << "frame " << frame << " at " << crowd.Position(id).x << ", " << crowd.Position(id).z;
    }
    if (level.door) {
        EXPECT_TRUE(crowd.HasArrived(id));
        EXPECT_LT(HorizontalDistance(crowd.Position(id), Goal()), 0.5f);
    } else {
        EXPECT_LT(crowd.Position(id).z, -kWallZ);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, NavCrouchAreaTest,
                         ::testing::Values(LowWayLevel{"ADoorwayOnTheWayAndALowWayAside", 6, 0.0f, 0, false},
                                           LowWayLevel{"OnlyALowWay", 0, std::nullopt, 0, true},
                                           LowWayLevel{"ALowWayShorterThanTheDoorway", 0, 7.0f, 0, true}),
                         CaseName{});

class NavCrouchHeightTest : public QuietLog {};

// Without a crouching height the low places are not on the mesh at all, for anyone.
TEST_F(NavCrouchHeightTest, WithoutOneTheLowWayIsOffTheMesh) {
    NavBuildSettings settings;
    settings.agentCrouchHeight = 0;
    auto mesh = Build(LowWayLevel{"OnlyALowWay", 0, std::nullopt, 0, true}).Bake(settings);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->CrouchPolygonCount(), 0);
    EXPECT_FALSE(mesh->ClosestPoint({0, 0, 0}, {0.1f, 0.5f, 0.1f}, NavWalker::CanCrouch));
    std::vector<Vec3> path;
    ASSERT_TRUE(mesh->FindPath({0, 0, -6}, {0, 0, 6}, path, NavWalker::CanCrouch));
    EXPECT_LT(path.back().z, -kWallZ);
}

}  // namespace
}  // namespace engine::nav_test
