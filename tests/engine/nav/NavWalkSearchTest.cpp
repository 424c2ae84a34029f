// The landmark search that plans walks must find walks as short as Detour's own search does,
// over corridors Detour can follow, on the cluttered level the benchmarks time.
#include "bench/engine/nav/ProceduralLevel.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"

#include "NavTestLevels.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace engine::nav_test {
namespace {

using nav_detail::MeshPoint;
using nav_detail::NavMeshData;
using nav_detail::Route;
using nav_detail::WalkSearch;

// Follows the chain of links Detour keeps for `from`, starting at firstLink and ending at
// DT_NULL_LINK. Only links leaving `from` are looked at, so the answer says nothing about the way
// back. A reference the mesh does not accept counts as unlinked.
bool Linked(const dtNavMesh& mesh, dtPolyRef from, dtPolyRef to) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(from, &tile, &poly))) return false;
    for (unsigned k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
        if (tile->links[k].ref == to) return true;
    }
    return false;
}

struct Walk {
    Route route;
    std::vector<Vec3> corners;
};

// A failed plan is recorded with EXPECT_TRUE, since gtest's ASSERT macros need a function
// returning void. The walk is returned even then, so callers check its route before relying on it.
Walk PlanWalk(const NavMeshData& data, const MeshPoint& start, Vec3 goal, WalkSearch search) {
    Walk walk;
    EXPECT_TRUE(data.Plan(start, goal, {2, 4, 2}, walk.route, NavWalker::Standing, search));
    data.Corners(start.point, walk.route, walk.corners);
    return walk;
}

class NavWalkSearchTest : public QuietLog {
  protected:
    // Runs once for the suite, so the tests share one bake. A failed assertion here leaves mesh_
    // null, which each test checks before dereferencing it.
    static void SetUpTestSuite() {
        nav_bench::ProceduralLevel level(600);
        auto baked = NavMesh::Bake(level.vertices, level.indices, NavBuildSettings{});
        ASSERT_TRUE(baked);
        mesh_ = new NavMesh(std::move(*baked));
    }
    static void TearDownTestSuite() {
        delete mesh_;
        mesh_ = nullptr;
    }

    static NavMesh* mesh_;
};
NavMesh* NavWalkSearchTest::mesh_ = nullptr;

TEST_F(NavWalkSearchTest, RandomWalksAreAsShortAsDetoursOverLinkedCorridors) {
    ASSERT_TRUE(mesh_);
    const NavMeshData& data = *mesh_->Data();
    // The fixed seed gives every run the same walks; the lambda holds it by reference, so each
    // draw carries on from the last.
    std::uint32_t seed = 777;
    auto uniform = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits of the state fit a float exactly, so the fraction runs from 0 to just
        // under 1: a shifted value of 8388608 is one half, giving 1.5 for the range 0 to 3.
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    constexpr float kHalf = nav_bench::ProceduralLevel::kHalfSize;
    double landmarkTotal = 0, detourTotal = 0;
    int compared = 0, unreachable = 0;
    float worstRatio = 0;
    for (int i = 0; i < 300; ++i) {
        // Braced initialisers are evaluated left to right, so x, y and z are drawn in a fixed
        // order; parentheses would leave that order to the compiler.
        Vec3 from{uniform(-kHalf, kHalf), uniform(0, 3), uniform(-kHalf, kHalf)};
        Vec3 to{uniform(-kHalf, kHalf), uniform(0, 3), uniform(-kHalf, kHalf)};
        std::optional<MeshPoint> start = data.Snap(from, {2, 4, 2}, NavWalker::Standing);
        ASSERT_TRUE(start);
        Walk fast = PlanWalk(data, *start, to, WalkSearch::Landmarks);
        Walk plain = PlanWalk(data, *start, to, WalkSearch::Detour);
        SCOPED_TRACE(::testing::Message() << "walk " << i << " from " << from.x << "," << from.y << ","
                                          << from.z << " to " << to.x << "," << to.y << "," << to.z);
        ASSERT_FALSE(fast.route.polys.empty());
        EXPECT_EQ(fast.route.polys.front(), start->poly);
        for (std::size_t k = 1; k < fast.route.polys.size(); ++k)
            ASSERT_TRUE(Linked(*data.mesh, fast.route.polys[k - 1], fast.route.polys[k])) << "step " << k;
        EXPECT_EQ(fast.route.reachesGoal, plain.route.reachesGoal);
        EXPECT_LT(Distance(fast.route.end, plain.route.end), 0.01f);
        // Where the two searches end has been compared by now, even for a goal out of reach. Such
        // walks are counted but kept out of the length checks and totals.
        if (!plain.route.reachesGoal) {
            ++unreachable;
            continue;
        }
        // A walk that falls back on Detour's search would pass unnoticed: the graph must answer.
        std::vector<dtPolyRef> polys;
        EXPECT_TRUE(data.For(NavWalker::Standing)
                        .portalGraph.FindWalk(start->poly, start->point, plain.route.goalPoly,
                                              plain.route.end, polys));
        float fastLength = PathLength(fast.corners), plainLength = PathLength(plain.corners);
        // The 5 cm matters on short walks, where 3% is almost nothing: 0.5 m from Detour allows
        // 0.565 m, while 10 m allows 10.35 m.
        EXPECT_LE(fastLength, plainLength * 1.03f + 0.05f);
        if (plainLength > 1) worstRatio = std::max(worstRatio, fastLength / plainLength);
        landmarkTotal += fastLength;
        detourTotal += plainLength;
        ++compared;
    }
    // A walk that gets through the loop adds to one of the two counts, so more than 200 compared
    // means fewer than 100 unreachable.
    EXPECT_GT(compared, 200) << "most random points lie on the floor, which is one island";
    EXPECT_GT(unreachable, 0) << "some land on crate tops no walk leads to";
    // Tighter than the limit on a single walk: one may be 3% longer, but the whole set together
    // only 1%.
    EXPECT_LE(landmarkTotal, detourTotal * 1.01);
    RecordProperty("worstRatio", std::to_string(worstRatio));
    RecordProperty("totalRatio", std::to_string(landmarkTotal / detourTotal));
}

TEST_F(NavWalkSearchTest, TheBenchmarkWalkMatchesDetours) {
    ASSERT_TRUE(mesh_);
    const NavMeshData& data = *mesh_->Data();
    std::optional<MeshPoint> start =
        data.Snap(nav_bench::ProceduralLevel::Corner(0), {2, 4, 2}, NavWalker::Standing);
    ASSERT_TRUE(start);
    Walk fast = PlanWalk(data, *start, nav_bench::ProceduralLevel::Corner(3), WalkSearch::Landmarks);
    Walk plain = PlanWalk(data, *start, nav_bench::ProceduralLevel::Corner(3), WalkSearch::Detour);
    // Without this, a walk that stopped short of the goal could pass the length check by being
    // shorter than Detour's.
    ASSERT_TRUE(fast.route.reachesGoal);
    EXPECT_LE(PathLength(fast.corners), PathLength(plain.corners) * 1.03f);
    RecordProperty("length", std::to_string(PathLength(fast.corners)));
    RecordProperty("detourLength", std::to_string(PathLength(plain.corners)));
    EXPECT_LT(HorizontalDistance(fast.corners.back(), nav_bench::ProceduralLevel::Corner(3)), 0.05f);
}

// The landmarks all lie on the largest island; a walk on a smaller one is found with the
// straight line as its only estimate, and must still go round that island's wall.
TEST(NavWalkSearchIslandTest, AWalkOnASmallerIslandGoesRoundItsWall) {
    TriangleSoup soup = OpenFloor();
    soup.AddFloor(14, -6, 26, 6);
    // The wall meets the island's edge at z = 6 and stops 2 m before the one at z = -6, so it
    // blocks the direct 6 m line from x = 17 to x = 23 at z = 4.
    soup.AddBox({19.75f, 0, -4}, {20.25f, 2, 6});  // open only at the island's -z end
    auto mesh = soup.Bake();
    ASSERT_TRUE(mesh);
    const NavMeshData& data = *mesh->Data();
    std::optional<MeshPoint> start = data.Snap({17, 0, 4}, {2, 4, 2}, NavWalker::Standing);
    ASSERT_TRUE(start);
    const Vec3 goal{23, 0, 4};
    Walk fast = PlanWalk(data, *start, goal, WalkSearch::Landmarks);
    Walk plain = PlanWalk(data, *start, goal, WalkSearch::Detour);
    ASSERT_TRUE(fast.route.reachesGoal);
    std::vector<dtPolyRef> polys;
    EXPECT_TRUE(data.For(NavWalker::Standing)
                    .portalGraph.FindWalk(start->poly, start->point, fast.route.goalPoly, goal, polys));
    for (std::size_t k = 1; k < fast.route.polys.size(); ++k)
        EXPECT_TRUE(Linked(*data.mesh, fast.route.polys[k - 1], fast.route.polys[k])) << "step " << k;
    // Down past the wall's end at z = -4 and back up: about 2 x 8.6 m.
    EXPECT_GT(PathLength(fast.corners), 16.0f);
    EXPECT_LE(PathLength(fast.corners), PathLength(plain.corners) * 1.03f);
}

}  // namespace
}  // namespace engine::nav_test
