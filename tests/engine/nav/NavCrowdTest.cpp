/*
 * Walks agents over small baked levels and checks where they go, how fast, when they count as
 * arrived and which calls are refused. The fixture bakes triangles into a mesh and builds a crowd
 * on it; a test then adds agents, gives them destinations, steps time in fixed frames and reads
 * back position, velocity and arrival. The crowd does not exist until a level is baked, so baking
 * comes first in each test that uses it. Agents are known by handles of index and generation,
 * which must go stale once the agent is removed. Tests of refused calls also count the logged
 * errors, and taking them empties the list for the next count.
 */
#include "engine/nav/NavCrowd.h"

#include "NavTestLevels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::nav_test {
namespace {

using ::testing::HasSubstr;

constexpr float kDt = 1.0f / 60.0f;

// Height is left out so that following the floor up or down does not count as speed.
float HorizontalSpeed(Vec3 v) {
    return Vec2(v.x, v.z).Length();
}

class NavCrowdTest : public QuietLog {
  protected:
    void BakeLevel(const TriangleSoup& soup) {
        mesh_ = soup.Bake();
        ASSERT_TRUE(mesh_);
        // The second argument is the number of agents the crowd can hold; adding more is refused.
        crowd_.emplace(*mesh_, 8);
    }

    // Steps until the agent arrives; the number of frames it took, or -1 past maxSeconds.
    int RunUntilArrived(NavAgentId id, float maxSeconds) {
        // Arrival is checked after each update, so the smallest result is 1, even for an agent
        // already there. Callers can therefore test for success with "greater than 0".
        for (int frame = 1; frame <= static_cast<int>(maxSeconds / kDt); ++frame) {
            crowd_->Update(kDt);
            if (crowd_->HasArrived(id)) return frame;
        }
        return -1;
    }

    void Run(float seconds) {
        // The cast rounds down, so a run can be a frame shorter than the time asked for.
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i)
            crowd_->Update(kDt);
    }

    // Both are optional so that each test can choose its level and settings before anything is
    // built.
    std::optional<NavMesh> mesh_;
    std::optional<NavCrowd> crowd_;
};

class NavCrowdSpeedTest : public NavCrowdTest, public ::testing::WithParamInterface<float> {};

TEST_P(NavCrowdSpeedTest, AnAgentReachesItsDestinationAtRoughlyItsSpeed) {
    BakeLevel(OpenFloor());
    NavAgentParams params;
    params.speed = GetParam();
    NavAgentId id = crowd_->Add({-8, 0, 0}, params);
    const Vec3 goal{8, 0, 0};
    ASSERT_TRUE(crowd_->SetDestination(id, goal));
    EXPECT_FALSE(crowd_->HasArrived(id));

    float topSpeed = 0;
    int frames = 0;
    // 1200 frames are 20 s, ample for the slowest case, which needs 8 s for its 16 m at 2 m/s.
    for (frames = 1; frames < 1200 && !crowd_->HasArrived(id); ++frames) {
        crowd_->Update(kDt);
        topSpeed = std::max(topSpeed, HorizontalSpeed(crowd_->Velocity(id)));
        // Start and goal share z = 0 on an open floor, so any sideways drift is a steering error.
        EXPECT_NEAR(crowd_->Position(id).z, 0, 0.02f) << "frame " << frames;
    }
    ASSERT_TRUE(crowd_->HasArrived(id));
    float seconds = frames * kDt;
    // The walk is 16 m, from x = -8 to x = 8. At 2 m/s that is 8 s, so the accepted window is 8 to
    // 9.5 s; at 6 m/s it is about 2.7 to 4.2 s.
    float atTopSpeed = 16.0f / params.speed;
    // Speeding up at the start and easing in at the end cost well under two seconds.
    EXPECT_GT(seconds, atTopSpeed);
    EXPECT_LT(seconds, atTopSpeed + 1.5f);
    EXPECT_NEAR(topSpeed, params.speed, 0.05f * params.speed);
    EXPECT_LT(HorizontalDistance(crowd_->Position(id), goal), NavCrowd::kArrivalTolerance + 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, NavCrowdSpeedTest, ::testing::Values(2.0f, 3.5f, 6.0f));

TEST_F(NavCrowdTest, AnAgentWalksAroundTheWall) {
    BakeLevel(FloorWithWall());
    NavAgentId id = crowd_->Add({-3, 0, 0}, {});
    const Vec3 goal{3, 0, 0};
    ASSERT_TRUE(crowd_->SetDestination(id, goal));
    bool passedTheEnd = false;
    for (int i = 0; i < 1200 && !crowd_->HasArrived(id); ++i) {
        crowd_->Update(kDt);
        Vec3 p = crowd_->Position(id);
        // The wall is centred on the origin, so a point is inside it only when both x and z are
        // within its half sizes.
        ASSERT_FALSE(std::fabs(p.x) < kWallHalfThickness && std::fabs(p.z) < kWallHalfLength)
            << "inside the wall at " << p.x << ", " << p.z;
        // Once set, the flag stays set. Having been beyond the wall's end at some frame proves the
        // agent went round it.
        passedTheEnd |= std::fabs(p.z) > kWallHalfLength;
    }
    EXPECT_TRUE(crowd_->HasArrived(id));
    EXPECT_TRUE(passedTheEnd);
}

TEST_F(NavCrowdTest, AnAgentCrossesTileBordersWithoutSlowingDown) {
    NavBuildSettings settings;
    // Small tiles put many borders across the walk of about 20 m, and a hitch at any of them would
    // show as a dip in speed.
    settings.tileSize = 2.5f;
    mesh_ = OpenFloor().Bake(settings);
    ASSERT_TRUE(mesh_);
    crowd_.emplace(*mesh_, 8);
    NavAgentId id = crowd_->Add({-8, 0, -6}, {});
    ASSERT_TRUE(crowd_->SetDestination(id, {8, 0, 7}));
    // The first second is left out of the measurement because the agent is still speeding up.
    Run(1.0f);
    // Starting from the full speed means the minimum can only fall, and the 180 frames that follow
    // are the 3 s in which it may not drop by more than 5%.
    float slowest = NavAgentParams{}.speed;
    for (int i = 0; i < 180; ++i) {
        crowd_->Update(kDt);
        slowest = std::min(slowest, HorizontalSpeed(crowd_->Velocity(id)));
    }
    EXPECT_GT(slowest, 0.95f * NavAgentParams{}.speed);
    EXPECT_GT(RunUntilArrived(id, 10), 0);
}

// A 500 m corridor baked in 1.6 m tiles: the walk crosses over 300 polygons, more than an
// agent's corridor holds at once, so the agent must be handed the rest on the way.
TEST_F(NavCrowdTest, AWalkLongerThanTheAgentsCorridorStillArrives) {
    TriangleSoup strip;
    strip.AddFloor(0, -1, 500, 1);
    NavBuildSettings settings;
    settings.tileSize = 1.6f;
    mesh_ = strip.Bake(settings);
    ASSERT_TRUE(mesh_);
    // Guards the test itself: with fewer polygons the whole route might fit in the agent's
    // corridor and nothing would be handed over on the way.
    ASSERT_GT(mesh_->PolygonCount(), 300);
    std::vector<Vec3> path;
    // The mesh's own path is checked first, so that a failure further down points at the crowd and
    // not at the mesh.
    ASSERT_TRUE(mesh_->FindPath({1, 0, 0}, {499, 0, 0}, path));
    EXPECT_LT(HorizontalDistance(path.back(), {499, 0, 0}), 0.05f);

    crowd_.emplace(*mesh_, 4);
    NavAgentParams fast;
    // At 25 m/s the 498 m take about 20 s, which leaves room within the 30 s limit.
    fast.speed = 25;
    fast.acceleration = 50;
    NavAgentId id = crowd_->Add({1, 0, 0}, fast);
    ASSERT_TRUE(crowd_->SetDestination(id, {499, 0, 0}));
    EXPECT_GT(RunUntilArrived(id, 30), 0);
    EXPECT_LT(HorizontalDistance(crowd_->Position(id), {499, 0, 0}), NavCrowd::kArrivalTolerance + 0.01f);
}

TEST_F(NavCrowdTest, AnAgentChasingAMovingTargetEveryFrameCatchesIt) {
    BakeLevel(FloorWithWall());
    NavAgentId id = crowd_->Add({-3, 0, 0}, {});
    // The target drifts along the far side of the wall, as a walking player would.
    Vec3 target{3, 0, -4};
    int frames = 0;
    for (; frames < 1800; ++frames) {
        // At 0.5 m/s the target needs 16 s to go from z = -4 to z = 4 and then stands still, well
        // before the 1800 frames, or 30 s, are over.
        target.z = std::min(target.z + 0.5f * kDt, 4.0f);
        // Setting a new destination every frame must not restart the walk each time, or the agent
        // would never get up to speed.
        crowd_->SetDestination(id, target);
        crowd_->Update(kDt);
        // Leaving the loop early keeps frames below 1800, which is what the check after it relies
        // on.
        if (HorizontalDistance(crowd_->Position(id), target) < 0.2f) break;
    }
    EXPECT_LT(frames, 1800) << "never caught up; ended at " << crowd_->Position(id).x << ", "
                            << crowd_->Position(id).z;
}

// One goal the agent cannot reach, with the place where it should stop instead.
struct UnreachableGoal {
    const char* name;
    Vec3 goal;
    Vec3 expectedStop;
};

class NavCrowdUnreachableTest : public NavCrowdTest, public ::testing::WithParamInterface<UnreachableGoal> {};

TEST_P(NavCrowdUnreachableTest, TheAgentStopsAtTheReachablePointNearestItsGoal) {
    BakeLevel(FloorAndIsland());
    NavAgentId id = crowd_->Add({-5, 0, 0}, {});
    ASSERT_TRUE(crowd_->SetDestination(id, GetParam().goal));
    ASSERT_TRUE(crowd_->Destination(id));
    // The crowd reports the point it will really walk to and not the goal it was asked for. For
    // the goal at x = 16 on the island that is about x = 9.6, on the agent's own side.
    EXPECT_LT(HorizontalDistance(*crowd_->Destination(id), GetParam().expectedStop), 0.3f);
    ASSERT_GT(RunUntilArrived(id, 10), 0);
    EXPECT_LT(HorizontalDistance(crowd_->Position(id), GetParam().expectedStop), 0.35f);
    Vec3 stoppedAt = crowd_->Position(id);
    // One more second shows that arrival is a resting state, with no creeping towards the goal
    // that stays out of reach.
    Run(1);
    EXPECT_LT(Distance(crowd_->Position(id), stoppedAt), 0.01f) << "keeps pushing at the edge";
}

// The first goal lies on walkable ground that is cut off, the second on no ground at all; in both
// cases the stop is near the floor's edge at 9.6.
INSTANTIATE_TEST_SUITE_P(Table, NavCrowdUnreachableTest,
                         ::testing::Values(UnreachableGoal{"OnTheIsland", {16, 0, -1}, {9.6f, 0, -1}},
                                           UnreachableGoal{"OffTheMesh", {2, 0, 25}, {2, 0, 9.6f}}),
                         CaseName{});

TEST_F(NavCrowdTest, TeleportPlacesTheAgentAtOnceAndKeepsItsDestination) {
    BakeLevel(FloorWithWall());
    NavAgentId id = crowd_->Add({-5, 0, 0}, {});
    const Vec3 goal{-5, 0, 8};
    ASSERT_TRUE(crowd_->SetDestination(id, goal));
    Run(0.5f);
    // The agent has to be moving before the teleport, or the check for zero velocity after it
    // would prove nothing.
    ASSERT_GT(HorizontalSpeed(crowd_->Velocity(id)), 1.0f);

    // Across the wall and a little above the floor, as a marker might stand.
    crowd_->Teleport(id, {5, 0.5f, -5});
    EXPECT_LT(HorizontalDistance(crowd_->Position(id), {5, 0, -5}), 0.01f);
    // The marker's height of 0.5 is not kept: the agent is put on the mesh below it.
    EXPECT_NEAR(crowd_->Position(id).y, 0, 0.15f);
    EXPECT_EQ(crowd_->Velocity(id), Vec3{});
    // The old destination still counts and is now measured from the new place, so the agent must
    // plan a new route and walk it.
    EXPECT_FALSE(crowd_->HasArrived(id));

    crowd_->Update(kDt);
    EXPECT_LT(HorizontalDistance(crowd_->Position(id), {5, 0, -5}), 0.2f)
        << "slid back towards the old place";
    ASSERT_GT(RunUntilArrived(id, 15), 0);
    EXPECT_LT(HorizontalDistance(crowd_->Position(id), goal), 0.2f);
}

TEST_F(NavCrowdTest, ATeleportedAgentWithoutDestinationStaysPut) {
    BakeLevel(OpenFloor());
    NavAgentId id = crowd_->Add({0, 0, 0}, {});
    crowd_->Teleport(id, {4, 0, 4});
    Run(1);
    EXPECT_LT(HorizontalDistance(crowd_->Position(id), {4, 0, 4}), 0.01f);
    // Arrival needs a destination; an agent that merely stands still has not arrived anywhere.
    EXPECT_FALSE(crowd_->HasArrived(id));
}

TEST_F(NavCrowdTest, PointsFarBeyondAnyLevelAreRefusedAndTheAgentStaysPut) {
    BakeLevel(OpenFloor());
    NavAgentId id = crowd_->Add({0, 0, 0}, {});
    ASSERT_TRUE(crowd_->SetDestination(id, {4, 0, 4}));
    // These numbers are finite, so a test for NaN and infinity alone would let them through. Yet
    // 1e20 squared is already beyond the range of a float, and distances worked out from it would
    // become infinite.
    for (float far : {1e20f, 3e38f, -1e20f}) {
        SCOPED_TRACE(far);
        EXPECT_FALSE(crowd_->SetDestination(id, {far, 0, 0}));
        crowd_->Teleport(id, {0, far, 0});
        EXPECT_FALSE(crowd_->IsValid(crowd_->Add({0, 0, far}, {})));
        // One error each for the destination, the teleport and the added agent. Taking them here
        // lets every round start from zero.
        EXPECT_EQ(TakeErrors().size(), 3u);
    }
    // No update has run yet, so the agent must be exactly where it was added, untouched by the
    // refused teleports.
    EXPECT_LT(HorizontalDistance(crowd_->Position(id), {0, 0, 0}), 0.01f);
    EXPECT_GT(RunUntilArrived(id, 10), 0) << "the earlier destination still holds";
}

class NavCrowdStoppingTest : public NavCrowdTest, public ::testing::WithParamInterface<float> {};

TEST_P(NavCrowdStoppingTest, TheAgentStopsWithinItsStoppingDistanceAndStaysThere) {
    BakeLevel(OpenFloor());
    NavAgentParams params;
    params.stoppingDistance = GetParam();
    NavAgentId id = crowd_->Add({-8, 0, 0}, params);
    const Vec3 goal{6, 0, 0};
    ASSERT_TRUE(crowd_->SetDestination(id, goal));
    ASSERT_GT(RunUntilArrived(id, 10), 0);
    float stoppedAt = HorizontalDistance(crowd_->Position(id), goal);
    // A stopping distance of 0 cannot be met exactly, so the arrival tolerance is the least that
    // counts.
    float within = std::max(GetParam(), NavCrowd::kArrivalTolerance);
    EXPECT_LE(stoppedAt, within + 0.01f);
    // Stopped on the frame it got there, not a frame's walk later.
    EXPECT_GT(stoppedAt, within - params.speed * kDt - 0.01f);

    Vec3 position = crowd_->Position(id);
    // Arrival must hold: over another second the agent may neither drift nor lose its arrived
    // state.
    Run(1);
    EXPECT_LT(Distance(crowd_->Position(id), position), 0.01f);
    EXPECT_LT(HorizontalSpeed(crowd_->Velocity(id)), 0.01f);
    EXPECT_TRUE(crowd_->HasArrived(id));
}

INSTANTIATE_TEST_SUITE_P(Distances, NavCrowdStoppingTest, ::testing::Values(0.0f, 1.0f, 3.0f));

TEST_F(NavCrowdTest, StoppingDistanceCountsAlongTheWalkNotThroughTheWall) {
    BakeLevel(FloorWithWall());
    NavAgentParams params;
    params.stoppingDistance = 2.0f;
    // 1.5 m from the goal as the crow flies, about 13 m as the agent walks.
    NavAgentId id = crowd_->Add({-0.75f, 0, 0}, params);
    const Vec3 goal{0.75f, 0, 0};
    ASSERT_TRUE(crowd_->SetDestination(id, goal));
    EXPECT_FALSE(crowd_->HasArrived(id));
    // More than 30 frames rules out an arrival at the start, which a straight-line distance of 1.5
    // m against a stopping distance of 2 m would give.
    ASSERT_GT(RunUntilArrived(id, 15), 30);
    std::vector<Vec3> rest;
    // What is left is measured along a fresh path over the mesh and should be just about the
    // stopping distance, between 1.8 and 2.05 m.
    ASSERT_TRUE(mesh_->FindPath(crowd_->Position(id), goal, rest));
    EXPECT_LE(PathLength(rest), 2.0f + 0.05f);
    EXPECT_GT(PathLength(rest), 2.0f - 0.2f);
}

TEST_F(NavCrowdTest, ADestinationAlreadyWithinTheStoppingDistanceNeedsNoWalk) {
    BakeLevel(OpenFloor());
    NavAgentParams params;
    params.stoppingDistance = 2.0f;
    NavAgentId id = crowd_->Add({0, 0, 0}, params);
    ASSERT_TRUE(crowd_->SetDestination(id, {1, 0, 1}));
    // No update has run: the goal is about 1.41 m away, within the 2 m allowed, so setting the
    // destination is enough to count as arrived.
    EXPECT_TRUE(crowd_->HasArrived(id));
    Run(0.5f);
    EXPECT_LT(HorizontalDistance(crowd_->Position(id), {0, 0, 0}), 0.01f);
}

TEST_F(NavCrowdTest, ShrinkingTheStoppingDistanceSendsTheAgentOnAgain) {
    BakeLevel(OpenFloor());
    NavAgentParams params;
    params.stoppingDistance = 4.0f;
    NavAgentId id = crowd_->Add({-8, 0, 0}, params);
    const Vec3 goal{6, 0, 0};
    crowd_->SetDestination(id, goal);
    ASSERT_GT(RunUntilArrived(id, 10), 0);
    params.stoppingDistance = 0.5f;
    // The agent rests about 4 m from its goal. With only 0.5 m allowed that no longer counts as
    // arrived, and it must set off again without a new SetDestination.
    crowd_->SetParams(id, params);
    Run(0.1f);
    EXPECT_FALSE(crowd_->HasArrived(id));
    ASSERT_GT(RunUntilArrived(id, 10), 0);
    EXPECT_LE(HorizontalDistance(crowd_->Position(id), goal), 0.51f);
}

TEST_F(NavCrowdTest, StaleHandlesReadAsInvalidAndSteerNobody) {
    BakeLevel(OpenFloor());
    EXPECT_FALSE(crowd_->IsValid(NavAgentId{}));
    NavAgentId first = crowd_->Add({-2, 0, 0}, {});
    ASSERT_TRUE(crowd_->IsValid(first));
    crowd_->Remove(first);
    EXPECT_FALSE(crowd_->IsValid(first));
    crowd_->Remove(first);  // twice is harmless

    // The freed slot is reused with a new generation.
    NavAgentId second = crowd_->Add({3, 0, 3}, {});
    ASSERT_TRUE(crowd_->IsValid(second));
    // Both handles name the same slot, so the generation is all that tells the removed agent from
    // the new one.
    EXPECT_EQ(second.index, first.index);
    EXPECT_NE(second.generation, first.generation);
    EXPECT_FALSE(crowd_->IsValid(first));

    // Empties the list so that the count below covers only the three calls with the stale handle.
    TakeErrors();
    EXPECT_FALSE(crowd_->SetDestination(first, {-8, 0, -8}));
    crowd_->Teleport(first, {-8, 0, 8});
    crowd_->SetParams(first, {});
    EXPECT_EQ(TakeErrors().size(), 3u);
    crowd_->Remove(first);
    Run(0.5f);
    EXPECT_TRUE(crowd_->IsValid(second));
    // The new agent sits in the slot the stale handle points to; had any of those calls gone by
    // index alone, it would have moved.
    EXPECT_LT(HorizontalDistance(crowd_->Position(second), {3, 0, 3}), 0.01f);
    // Reading through a stale handle gives zeros, false or no destination, never the values of the
    // slot's new owner.
    EXPECT_EQ(crowd_->Position(first), Vec3{});
    EXPECT_EQ(crowd_->Velocity(first), Vec3{});
    EXPECT_FALSE(crowd_->HasArrived(first));
    EXPECT_FALSE(crowd_->Destination(first));
    // The generation is a current one here, so the index, far beyond the 8 slots, has to be
    // checked by itself.
    EXPECT_FALSE(crowd_->IsValid(NavAgentId{9999, second.generation}));
    EXPECT_EQ(crowd_->AgentCount(), 1);
}

// Adds, removes, teleports and new destinations in a random order, stale handles included:
// the crowd never trips over itself and keeps its count.
TEST_F(NavCrowdTest, ARandomMixOfCallsKeepsTheCrowdConsistent) {
    BakeLevel(FloorWithWall());
    // A small generator with a fixed seed repeats the same 600 steps on each run. The low bits of
    // such a generator repeat quickly, so the lowest 8 are shifted away before the remainder is
    // taken.
    std::uint32_t seed = 99;
    auto next = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    auto point = [&] {
        // Gives tenths of a metre from -13 to 12.9: 0 becomes -13 and 259 becomes 12.9. The braces
        // fix the order of the two draws, x before z, which keeps the sequence repeatable.
        return Vec3{static_cast<float>(next(260)) / 10 - 13, 0, static_cast<float>(next(260)) / 10 - 13};
    };
    std::vector<NavAgentId> live, dead;
    for (int step = 0; step < 600; ++step) {
        switch (next(6)) {
            case 0:
                // The crowd holds 8 agents, so an Add may be refused; only handles it accepted are
                // tracked, or the count check would fail.
                if (NavAgentId id = crowd_->Add(point(), {}); crowd_->IsValid(id)) live.push_back(id);
                break;
            case 1:
                if (!live.empty()) {
                    std::size_t i = next(static_cast<std::uint32_t>(live.size()));
                    crowd_->Remove(live[i]);
                    dead.push_back(live[i]);
                    live.erase(live.begin() + static_cast<long>(i));
                }
                break;
            case 2:
                for (NavAgentId id : live)
                    crowd_->SetDestination(id, point());
                break;
            case 3:
                if (!live.empty())
                    crowd_->Teleport(live[next(static_cast<std::uint32_t>(live.size()))], point());
                break;
            case 4:
                if (!dead.empty()) {
                    NavAgentId stale = dead[next(static_cast<std::uint32_t>(dead.size()))];
                    // The slot may have been reused several times by now, and the old handle must
                    // still not match.
                    EXPECT_FALSE(crowd_->IsValid(stale));
                    crowd_->SetDestination(stale, point());
                    crowd_->Remove(stale);
                }
                break;
            default:
                crowd_->Update(kDt);
                break;
        }
        // Checked after every step, whatever was called, so a failure names the step that broke
        // the count.
        ASSERT_EQ(crowd_->AgentCount(), static_cast<int>(live.size())) << "step " << step;
        for (NavAgentId id : live) {
            Vec3 p = crowd_->Position(id);
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
            // Random points can fall inside the wall, so this also shows that agents added or
            // teleported there are placed outside it.
            ASSERT_FALSE(std::fabs(p.x) < kWallHalfThickness && std::fabs(p.z) < kWallHalfLength)
                << "step " << step;
        }
    }
}

TEST_F(NavCrowdTest, AFullCrowdRefusesMoreAgents) {
    mesh_ = OpenFloor().Bake();
    ASSERT_TRUE(mesh_);
    // Room for two agents, so the third Add is the one that must fail, with a single error saying
    // why.
    NavCrowd crowd(*mesh_, 2);
    EXPECT_TRUE(crowd.IsValid(crowd.Add({0, 0, 0}, {})));
    EXPECT_TRUE(crowd.IsValid(crowd.Add({2, 0, 0}, {})));
    TakeErrors();
    EXPECT_FALSE(crowd.IsValid(crowd.Add({4, 0, 0}, {})));
    auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("full"));
}

TEST_F(NavCrowdTest, AZeroFrameTimeMovesNothing) {
    BakeLevel(OpenFloor());
    NavAgentId id = crowd_->Add({-5, 0, 0}, {});
    crowd_->SetDestination(id, {5, 0, 0});
    Run(0.5f);
    Vec3 position = crowd_->Position(id), velocity = crowd_->Velocity(id);
    ASSERT_GT(HorizontalSpeed(velocity), 1.0f);
    // Without a time step the state must stay exactly as it is: the speed is kept and not reset,
    // as a paused game needs.
    for (int i = 0; i < 30; ++i)
        crowd_->Update(0);
    EXPECT_EQ(crowd_->Position(id), position);
    EXPECT_EQ(crowd_->Velocity(id), velocity);
    TakeErrors();
    // Negative and NaN frame times are refused with one error each and leave the agent where it
    // was.
    crowd_->Update(-kDt);
    crowd_->Update(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(crowd_->Position(id), position);
    EXPECT_EQ(TakeErrors().size(), 2u);
    // The next proper frame carries on from the kept velocity, so the refused ones left no damage
    // behind.
    crowd_->Update(kDt);
    EXPECT_GT(crowd_->Position(id).x, position.x);
}

// Two agents walking head-on along the same line.
float ClosestApproach(NavCrowd& crowd, bool avoidance) {
    NavAgentParams params;
    params.obstacleAvoidance = avoidance;
    NavAgentId a = crowd.Add({-6, 0, 0}, params), b = crowd.Add({6, 0, 0}, params);
    crowd.SetDestination(a, {6, 0, 0});
    crowd.SetDestination(b, {-6, 0, 0});
    float closest = std::numeric_limits<float>::max();
    for (int i = 0; i < 600; ++i) {
        crowd.Update(kDt);
        closest = std::min(closest, HorizontalDistance(crowd.Position(a), crowd.Position(b)));
    }
    // Both must get past each other. Without this check, agents that stopped short in front of one
    // another would also report a wide gap.
    EXPECT_TRUE(crowd.HasArrived(a) && crowd.HasArrived(b)) << "avoidance " << avoidance;
    return closest;
}

TEST_F(NavCrowdTest, ObstacleAvoidanceDecidesWhetherAgentsPassThroughEachOther) {
    mesh_ = OpenFloor().Bake();
    ASSERT_TRUE(mesh_);
    // Each pair gets its own crowd on the shared mesh, so the agents of one run cannot get in the
    // way of the other.
    NavCrowd avoiding(*mesh_), ignoring(*mesh_);
    const float bothRadii = 2 * NavAgentParams{}.radius;
    // Avoiding agents may overlap slightly, up to 15% of their two radii together, while ignoring
    // ones must pass nearly through the same point.
    EXPECT_GT(ClosestApproach(avoiding, true), 0.85f * bothRadii);
    EXPECT_LT(ClosestApproach(ignoring, false), 0.2f);
}

TEST_F(NavCrowdTest, BadAgentSettingsAreReplacedByDefaults) {
    BakeLevel(OpenFloor());
    NavAgentParams params;
    params.speed = std::numeric_limits<float>::quiet_NaN();
    params.radius = -1;
    params.stoppingDistance = 1.5f;
    NavAgentId id = crowd_->Add({0, 0, 0}, params);
    ASSERT_TRUE(crowd_->IsValid(id));
    // Two bad values give two errors. They are replaced one by one, so the good stopping distance
    // of 1.5 next to them survives.
    EXPECT_EQ(TakeErrors().size(), 2u);
    EXPECT_EQ(crowd_->Params(id).speed, NavAgentParams{}.speed);
    EXPECT_EQ(crowd_->Params(id).radius, NavAgentParams{}.radius);
    EXPECT_EQ(crowd_->Params(id).stoppingDistance, 1.5f);
    // Bad settings are repaired, but a bad position has no sensible default, so the destination
    // and the agent are refused outright.
    EXPECT_FALSE(crowd_->SetDestination(id, {0, std::numeric_limits<float>::infinity(), 0}));
    EXPECT_FALSE(crowd_->IsValid(crowd_->Add({std::numeric_limits<float>::quiet_NaN(), 0, 0}, {})));
    EXPECT_EQ(TakeErrors().size(), 2u);
}

TEST_F(NavCrowdTest, TheCrowdKeepsWorkingAfterItsMeshIsDestroyed) {
    mesh_ = OpenFloor().Bake();
    ASSERT_TRUE(mesh_);
    NavCrowd crowd(*mesh_);
    // The mesh goes away before the first agent is added, so placing, planning and walking all
    // depend on what the crowd holds by itself.
    mesh_.reset();
    NavAgentId id = crowd.Add({-5, 0, 0}, {});
    ASSERT_TRUE(crowd.SetDestination(id, {5, 0, 0}));
    for (int i = 0; i < 600 && !crowd.HasArrived(id); ++i)
        crowd.Update(kDt);
    EXPECT_TRUE(crowd.HasArrived(id));
}

TEST_F(NavCrowdTest, AnAgentAddedOffTheMeshIsPlacedOnIt) {
    BakeLevel(OpenFloor());
    NavAgentId id = crowd_->Add({0, 3, 30}, {});
    ASSERT_TRUE(crowd_->IsValid(id));
    // The point is 3 m up and far past the floor, and the agent lands on the nearest edge, at z =
    // 9.6. Walking from there shows that it really stands on the mesh.
    EXPECT_LT(HorizontalDistance(crowd_->Position(id), {0, 0, 9.6f}), 0.3f);
    ASSERT_TRUE(crowd_->SetDestination(id, {0, 0, 0}));
    EXPECT_GT(RunUntilArrived(id, 10), 0);
}

}  // namespace
}  // namespace engine::nav_test
