// Which meshes may have their back faces culled: only those whose triangles close around a
// volume, wound alike.
#include <gtest/gtest.h>

#include <utility>

#include "engine/render/MeshClosure.h"
#include "engine/render/Primitives.h"

namespace engine::render {
namespace {

// Returned by value, so each case below damages a copy of its own.
MeshData Box() {
    return *BuildPrimitive("box");
}

TEST(MeshClosureTest, OnlyShapesThatCloseAroundAVolumeWoundAlikeAreClosed) {
    MeshData flipped = Box();
    // Swapping two corners reverses the winding, so this triangle runs along its edges in the same
    // direction as its neighbours.
    std::swap(flipped.indices[1], flipped.indices[2]);
    MeshData holed = Box();
    // Dropping the last triangle leaves its three edges with a triangle on one side only.
    holed.indices.resize(holed.indices.size() - 3);
    MeshData degenerate = Box();
    degenerate.indices[1] = degenerate.indices[0];
    MeshData doubled = Box();
    // The first triangle again, wound the same way, so its edges are used once too often.
    doubled.indices.insert(doubled.indices.end(), doubled.indices.begin(), doubled.indices.begin() + 3);
    MeshData outOfRange = Box();
    // The size itself is the first index with no vertex.
    outOfRange.indices[0] = static_cast<std::uint32_t>(outOfRange.positions.size());
    const std::pair<const char*, MeshData> cases[] = {
        {"box", Box()},
        {"plane", *BuildPrimitive("plane")},
        {"box with one triangle flipped", flipped},
        {"box with one triangle missing", holed},
        {"box with a triangle collapsed to a line", degenerate},
        {"box with a triangle twice", doubled},
        {"box with an index past its vertices", outOfRange},
        {"no triangles", MeshData{}},
    };
    // Matched to the cases by position, so a case added or moved above needs the same change here.
    const bool expected[] = {true, false, false, false, false, false, false, false};
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(IsClosedSurface(cases[i].second), expected[i]) << cases[i].first;
}

TEST(MeshClosureTest, TheRoundSolidsAreClosedDespiteTheirSeams) {
    for (const char* shape : {"cylinder", "sphere", "capsule", "cone"})
        EXPECT_TRUE(IsClosedSurface(*BuildPrimitive(shape))) << shape;
}

}  // namespace
}  // namespace engine::render
