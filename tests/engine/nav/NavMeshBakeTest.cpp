/*
 * Bakes small triangle soups into navigation meshes and checks what comes out: a mesh that can be
 * queried, or no mesh and a logged reason. Each test fills a TriangleSoup, sometimes adjusts a
 * NavBuildSettings, calls Bake and then asks the resulting mesh for closest points or paths. Bad
 * input is covered by a table whose rows each spoil a good floor or its settings before a shared
 * test bakes it. Random soups and a moved-from mesh cover what the table does not. Error lines are
 * collected with TakeErrors, so tests can also require that a bake logged nothing.
 */
#include "engine/nav/NavMesh.h"

#include "NavTestLevels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

namespace engine::nav_test {
namespace {

using ::testing::HasSubstr;

class NavMeshBakeTest : public QuietLog {};

TEST_F(NavMeshBakeTest, BakesAFloorIntoPolygonsThatCoverIt) {
    auto mesh = OpenFloor().Bake();
    ASSERT_TRUE(mesh);
    EXPECT_GT(mesh->PolygonCount(), 0);
    EXPECT_TRUE(TakeErrors().empty());
    // The walkable area keeps agentRadius (0.4 m) from the open edges.
    auto centre = mesh->ClosestPoint({0, 0, 0}, {0.1f, 1, 0.1f});
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->y, 0, 0.15f);
    auto edge = mesh->ClosestPoint({9.95f, 0, 0}, {1, 1, 1});
    ASSERT_TRUE(edge);
    // The expected 9.6 is the floor's edge at 10 less the agent radius of 0.4; the tolerance
    // allows for the edge being rounded to whole cells.
    EXPECT_NEAR(edge->x, 9.6f, 0.25f);
}

TEST_F(NavMeshBakeTest, EveryPartitionBakesTheWalledFloor) {
    for (NavPartition partition : {NavPartition::Watershed, NavPartition::Monotone}) {
        NavBuildSettings settings;
        settings.partition = partition;
        auto mesh = FloorWithWall().Bake(settings);
        ASSERT_TRUE(mesh) << static_cast<int>(partition);
        EXPECT_GT(mesh->PolygonCount(), 1) << static_cast<int>(partition);
    }
}

struct BadBake {
    const char* name;
    // Receives an open floor and default settings, and changes just what its case is about, so the
    // error can only come from that.
    std::function<void(TriangleSoup&, NavBuildSettings&)> spoil;
    const char* expected;  // part of the error line
};

class NavMeshBadInputTest : public QuietLog, public ::testing::WithParamInterface<BadBake> {};

TEST_P(NavMeshBadInputTest, LogsWhyAndGivesNoMesh) {
    TriangleSoup soup = OpenFloor();
    NavBuildSettings settings;
    GetParam().spoil(soup, settings);
    EXPECT_FALSE(soup.Bake(settings));
    auto errors = TakeErrors();
    // Exactly one line is required: a bad bake must not add follow-up errors to the first reason.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("not baked"));
    EXPECT_THAT(errors[0], HasSubstr(GetParam().expected));
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// IndexPastTheEnd writes the value 4 at position 4, so its expected text fits whichever of the two
// the message names. Rows that only edit settings or add to the soup keep the good floor, while
// the last three replace it, since that floor alone would still give a mesh.
INSTANTIATE_TEST_SUITE_P(
    Table, NavMeshBadInputTest,
    ::testing::Values(
        BadBake{"NoVertices", [](TriangleSoup& s, NavBuildSettings&) { s.vertices.clear(); }, "no vertices"},
        BadBake{"NoIndices", [](TriangleSoup& s, NavBuildSettings&) { s.indices.clear(); }, "no triangles"},
        BadBake{"IndexCountNotTriangles", [](TriangleSoup& s, NavBuildSettings&) { s.indices.push_back(0); },
                "not a multiple of 3"},
        BadBake{"IndexPastTheEnd", [](TriangleSoup& s, NavBuildSettings&) { s.indices[4] = 4; }, "index 4"},
        BadBake{"NegativeIndex", [](TriangleSoup& s, NavBuildSettings&) { s.indices[0] = -1; }, "is -1"},
        BadBake{"NaNVertex", [](TriangleSoup& s, NavBuildSettings&) { s.vertices[2].y = kNaN; }, "vertex 2"},
        BadBake{"InfiniteVertex", [](TriangleSoup& s, NavBuildSettings&) { s.vertices[1].x = kInf; },
                "vertex 1"},
        BadBake{"ZeroCellSize", [](TriangleSoup&, NavBuildSettings& b) { b.cellSize = 0; }, "cellSize"},
        BadBake{"NaNCellHeight", [](TriangleSoup&, NavBuildSettings& b) { b.cellHeight = kNaN; },
                "cellHeight"},
        BadBake{"NegativeCrouchHeight", [](TriangleSoup&, NavBuildSettings& b) { b.agentCrouchHeight = -1; },
                "agentCrouchHeight"},
        BadBake{"CrouchHeightUnderThreeCells",
                [](TriangleSoup&, NavBuildSettings& b) { b.agentCrouchHeight = 0.2f; },
                "agentCrouchHeight 0.2"},
        BadBake{"NegativeRadius", [](TriangleSoup&, NavBuildSettings& b) { b.agentRadius = -1; },
                "agentRadius"},
        BadBake{"SlopeOver90", [](TriangleSoup&, NavBuildSettings& b) { b.agentMaxSlopeDegrees = 120; },
                "agentMaxSlopeDegrees"},
        BadBake{"AgentTallerThanTheVoxelsHold",
                [](TriangleSoup&, NavBuildSettings& b) { b.agentHeight = 40; }, "255 cells"},
        BadBake{"LevelTooWideForTheCells",
                [](TriangleSoup& s, NavBuildSettings&) { s.AddFloor(0, 0, 1e7f, 1, 0); }, "raise cellSize"},
        BadBake{"LevelTooTallForTheCells",
                [](TriangleSoup& s, NavBuildSettings&) { s.AddFloor(0, 0, 1, 1, 5000); }, "tall"},
        BadBake{"TileSmallerThanEightCells", [](TriangleSoup&, NavBuildSettings& b) { b.tileSize = 1; },
                "tileSize"},
        BadBake{"NegativeThreads", [](TriangleSoup&, NavBuildSettings& b) { b.bakeThreads = -2; },
                "bakeThreads"},
        BadBake{"OnlyWalls",
                [](TriangleSoup& s, NavBuildSettings&) {
                    s = {};
                    // The quad stands upright in the plane z = 0, so its normal is horizontal and
                    // no triangle is flat enough to walk on.
                    s.AddQuad({0, 0, 0}, {5, 0, 0}, {5, 3, 0}, {0, 3, 0}, {0, 0, -1});
                },
                "flatter than"},
        BadBake{"FloorNarrowerThanTheAgent",
                [](TriangleSoup& s, NavBuildSettings&) {
                    s = {};
                    // The floor is 0.6 m wide, but the agent radius of 0.4 m is taken off both
                    // sides, 0.8 m in all, so nothing remains.
                    s.AddFloor(0, 0, 0.6f, 10);
                },
                "no walkable area is left"},
        BadBake{"FlippedWinding",
                [](TriangleSoup& s, NavBuildSettings&) {
                    s = {};
                    // Here every triangle faces down, which is reported as a winding error; when
                    // some floors face up, the others are just left out, as the next test shows.
                    s.AddFloor(-10, -10, 10, 10, 0, /*faceUp=*/false);
                },
                "winding"}),
    CaseName{});

TEST_F(NavMeshBakeTest, FloorsFacingDownAreNotWalkedOnWhenOthersFaceUp) {
    TriangleSoup soup;
    soup.AddFloor(-10, -10, 0, 10, 0, /*faceUp=*/false);
    soup.AddFloor(0, -10, 10, 10, 0, /*faceUp=*/true);
    auto mesh = soup.Bake();
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->ClosestPoint({5, 0, 0}, {0.1f, 1, 0.1f}));
    // The point lies 5 m inside the half that faces down, far beyond the 0.1 m search, so the
    // walkable half cannot answer for it.
    EXPECT_FALSE(mesh->ClosestPoint({-5, 0, 0}, {0.1f, 1, 0.1f}));
}

TEST_F(NavMeshBakeTest, DegenerateTrianglesAreHarmless) {
    TriangleSoup soup = OpenFloor();
    soup.vertices.push_back({1, 0, 1});
    int last = static_cast<int>(soup.vertices.size()) - 1;
    // Adds three triangles without area: one uses the new vertex three times, the other two repeat
    // vertex 0. Nine indices keep the count a multiple of 3, so the bake is not refused for that.
    soup.indices.insert(soup.indices.end(), {last, last, last, 0, 0, 1, 0, 2, 0});
    auto mesh = soup.Bake();
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->ClosestPoint({0, 0, 0}, {0.1f, 1, 0.1f}));
    EXPECT_TRUE(TakeErrors().empty());
}

// Random soups of triangles of any size and winding, in one tile and in many: every bake
// either gives a usable mesh or says why not, and never trips over itself.
TEST_F(NavMeshBakeTest, RandomTriangleSoupsBakeOrSayWhy) {
    std::uint32_t seed = 7;
    // A small generator whose unsigned arithmetic wraps by definition, so each run sees the same
    // soups. The shift keeps the upper 24 bits, which a float holds exactly, and the division
    // turns them into a fraction from 0 to just under 1.
    auto uniform = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int round = 0; round < 24; ++round) {
        TriangleSoup soup;
        if (round % 2 == 0) soup.AddFloor(-6, -6, 6, 6);
        int triangles = 20 + round * 10;
        for (int t = 0; t < triangles * 3; ++t) {
            // Braced values are evaluated from left to right, so x, y and z take their numbers in
            // a fixed order. No two triangles share a vertex.
            soup.vertices.push_back({uniform(-8, 8), uniform(-1, 3), uniform(-8, 8)});
            soup.indices.push_back(static_cast<int>(soup.vertices.size()) - 1);
        }
        NavBuildSettings settings;
        // The tile size goes through 0, 3 and 4 as round % 3 goes through 0, 1 and 2.
        settings.tileSize = round % 3 == 0 ? 0.0f : 2.0f + static_cast<float>(round % 3);
        auto mesh = soup.Bake(settings);
        // Taken before FindPath is called, so the lines checked below come from the bake and not
        // from the query.
        auto errors = TakeErrors();
        if (mesh) {
            EXPECT_GT(mesh->PolygonCount(), 0) << "round " << round;
            std::vector<Vec3> path;
            // Only success is required, not arrival: in a random soup the two ends may lie on
            // separate pieces.
            EXPECT_TRUE(mesh->FindPath({-5, 0, -5}, {5, 0, 5}, path)) << "round " << round;
        } else {
            EXPECT_FALSE(errors.empty()) << "round " << round;
        }
        // Even rounds include a flat 12 by 12 m floor, so for them giving a reason is not enough
        // and a mesh must come out.
        if (round % 2 == 0) {
            EXPECT_TRUE(mesh) << "round " << round << ": the floor is there";
        }
    }
}

TEST_F(NavMeshBakeTest, AMovedMeshKeepsWorkingAndTheOldOneIsEmpty) {
    auto baked = OpenFloor().Bake();
    ASSERT_TRUE(baked);
    int polygons = baked->PolygonCount();
    // Only the mesh inside the optional is moved. The optional itself still holds a value, so
    // reaching the emptied mesh through it below is valid.
    NavMesh moved = std::move(*baked);
    EXPECT_EQ(moved.PolygonCount(), polygons);
    std::vector<Vec3> path;
    EXPECT_TRUE(moved.FindPath({-5, 0, 0}, {5, 0, 0}, path));

    EXPECT_EQ(baked->PolygonCount(),
              0);  // NOLINT(bugprone-use-after-move): a moved-from mesh is empty by design
    EXPECT_FALSE(baked->FindPath({-5, 0, 0}, {5, 0, 0}, path));
    // The path still held the corners of the successful search above, so this shows that a failed
    // search clears its output.
    EXPECT_TRUE(path.empty());
    // The one line comes from the failed search; asking the emptied mesh for its polygon count
    // logs nothing.
    EXPECT_EQ(TakeErrors().size(), 1u);
}

}  // namespace
}  // namespace engine::nav_test
