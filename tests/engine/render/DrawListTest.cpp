// The CPU half of drawing: the built-in shapes, culling against the view, the order and the
// instanced batches of a draw list, and the magenta stand-in for meshes that cannot be built.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Primitives.h"
#include "tests/support/TempDir.h"

namespace engine::render {
namespace {

// A camera at the origin looking down +Z (the engine's forward), 60 degrees, 0.1..100 m.
Mat4 ForwardView() {
    const Mat4 view = Mat4::LookAlong(Vec3::Zero(), Vec3::Forward(), Vec3::Up());
    // The projection is applied after the view. At depth d the view reaches about 0.58 d up and
    // down and 1.03 d to each side, so at 10 m a box centred 4 m up or 5 m aside is still seen.
    // Positions in the tests below rely on this.
    return Mat4::Perspective(60.0f * kDegToRad, 16.0f / 9.0f, 0.1f, 100.0f) * view;
}

Mat4 At(float x, float y, float z) {
    return Mat4::Translation({x, y, z});
}

void ExpectNear(Vec3 got, Vec3 expected, float tolerance) {
    EXPECT_NEAR(got.x, expected.x, tolerance);
    EXPECT_NEAR(got.y, expected.y, tolerance);
    EXPECT_NEAR(got.z, expected.z, tolerance);
}

const Bounds kUnitBox{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};

// Fills in just what sorting and culling need; closedMesh keeps its default, and the one test that
// depends on it sets it itself.
DrawRequest Request(std::uint32_t material, std::uint32_t mesh, Mat4 model, bool transparent = false) {
    DrawRequest r;
    r.material = material;
    r.mesh = mesh;
    r.model = model;
    r.transparent = transparent;
    r.localBounds = kUnitBox;
    return r;
}

// A shape's name and the exact corners its bounds should have, in the shape's own space.
struct PrimitiveCase {
    const char* name;
    Vec3 min, max;
};

TEST(PrimitivesTest, EveryShapeHasUnitNormalsUvsAndOutwardTriangles) {
    // Two shapes are not a unit cube: the plane has no thickness, so both its y bounds are 0, and
    // the capsule is 2 units tall, from -1 to 1.
    const PrimitiveCase cases[] = {
        {"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"plane", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
        {"cylinder", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    };
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<MeshData> mesh = BuildPrimitive(c.name);
        ASSERT_TRUE(mesh);
        // These have to be ASSERTs: the winding loop below uses one index for both positions and
        // normals, so a shorter normal array would be read out of range.
        ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
        ASSERT_EQ(mesh->uvs.size(), mesh->positions.size());
        ASSERT_EQ(mesh->subMeshes.size(), 1u);
        // The only submesh must cover the whole index buffer, otherwise part of the shape would
        // not belong to any submesh.
        EXPECT_EQ(mesh->subMeshes[0].indexCount, mesh->indices.size());
        ASSERT_EQ(mesh->indices.size() % 3, 0u);
        const Bounds b = mesh->ComputeBounds();
        ExpectNear(b.min, c.min, 1e-4f);
        ExpectNear(b.max, c.max, 1e-4f);
        for (const Vec3& n : mesh->normals)
            EXPECT_NEAR(n.Length(), 1.0f, 1e-3f);
        // Counter-clockwise from outside: each face's winding normal agrees with its vertex normals.
        for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
            const Vec3 a = mesh->positions[mesh->indices[i]];
            const Vec3 e1 = mesh->positions[mesh->indices[i + 1]] - a;
            const Vec3 e2 = mesh->positions[mesh->indices[i + 2]] - a;
            // The cross product points along the face's normal, with twice the triangle's area as
            // its length. Swapping two of the triangle's indices would flip its sign, which is how
            // a wrongly wound face shows up.
            const Vec3 face = Cross(e1, e2);
            // A triangle with almost no area has no dependable direction, so its sign would be
            // rounding noise.
            if (face.Length() < 1e-7f) continue;  // a sliver at a pole
            // The sum is left unnormalised because only the sign of the dot product matters.
            const Vec3 normals = mesh->normals[mesh->indices[i]] + mesh->normals[mesh->indices[i + 1]] +
                                 mesh->normals[mesh->indices[i + 2]];
            EXPECT_GT(Dot(face, normals), 0) << "triangle " << i / 3;
        }
    }
    EXPECT_FALSE(BuildPrimitive("torus"));
}

TEST(FrustumTest, KeepsWhatTheCameraSeesAndDropsTheRest) {
    const Frustum frustum = Frustum::FromViewProjection(ForwardView());
    const std::pair<Vec3, bool> cases[] = {
        {{0, 0, 5}, true},      // straight ahead
        {{0, 0, -5}, false},    // behind
        {{40, 0, 5}, false},    // far off to the right
        {{0, 0, 150}, false},   // beyond the far plane
        {{3.5f, 0, 5}, true},   // near the right edge, overlapping it
        {{0, 0, 0.05f}, true},  // around the eye, through the near plane
    };
    for (const auto& [centre, seen] : cases) {
        // A 1 m cube around the centre. The one at z = 0.05 spans -0.45 to 0.55 and so crosses the
        // near plane at 0.1; the one at z = 150 starts at 149.5, past the far plane at 100.
        const Bounds box{centre - Vec3::One() * 0.5f, centre + Vec3::One() * 0.5f};
        EXPECT_EQ(frustum.Intersects(box), seen) << centre.x << "," << centre.y << "," << centre.z;
    }
}

TEST(FrustumTest, TransformedBoundsCoverTheRotatedAndScaledBox) {
    const Mat4 model = Mat4::Pose({1, 2, 3}, Quat::AngleAxis(45.0f, Vec3::Up()), {2, 1, 1});
    const Bounds b = TransformBounds(kUnitBox, model);
    // A 2x1 footprint turned 45 degrees spans (2 + 1) / sqrt(2) on X and Z.
    const float half = 1.5f / std::sqrt(2.0f);
    // Half the X extent is 1 * cos 45 + 0.5 * sin 45, about 1.061, so min.x is about -0.061 and
    // max.z about 4.061. The turn is about Y, so the height stays 2 plus or minus 0.5.
    EXPECT_NEAR(b.min.x, 1 - half, 1e-4f);
    EXPECT_NEAR(b.max.z, 3 + half, 1e-4f);
    EXPECT_NEAR(b.min.y, 1.5f, 1e-4f);
    EXPECT_NEAR(b.max.y, 2.5f, 1e-4f);
}

class DrawListTest : public ::testing::Test {
  protected:
    // Begin sets the view that Add culls against, so it has to come before any draw. Tests then
    // add their draws and call Finish before reading batches or instances.
    void SetUp() override { list.Begin(ForwardView(), Vec3::Zero()); }
    DrawList list;
};

TEST_F(DrawListTest, RepeatedMeshAndMaterialBecomeOneInstancedBatch) {
    for (int i = 0; i < 5; ++i)
        list.Add(Request(3, 7, At(static_cast<float>(i) - 2, 0, 10)));
    list.Finish();
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].instanceCount, 5u);
    EXPECT_EQ(list.Instances().size(), 5u);
    EXPECT_EQ(list.Stats().drawCalls, 1);
}

// All six draws share one position, so depth cannot influence the grouping, only the material and
// mesh ids can.
TEST_F(DrawListTest, InterleavedDrawsAreGroupedByMaterialThenMesh) {
    // Material 2 mesh 1, material 1 mesh 2, material 2 mesh 1, material 1 mesh 1, ...
    const std::pair<std::uint32_t, std::uint32_t> order[] = {{2, 1}, {1, 2}, {2, 1}, {1, 1}, {1, 2}, {2, 1}};
    for (const auto& [material, mesh] : order)
        list.Add(Request(material, mesh, At(0, 0, 10)));
    list.Finish();
    ASSERT_EQ(list.Batches().size(), 3u);
    const std::tuple<std::uint32_t, std::uint32_t, std::uint32_t> expected[] = {
        {1, 1, 1}, {1, 2, 2}, {2, 1, 3}};
    for (std::size_t i = 0; i < 3; ++i) {
        const DrawBatch& b = list.Batches()[i];
        EXPECT_EQ(std::tuple(b.material, b.mesh, b.instanceCount), expected[i]) << "batch " << i;
    }
    // The first batch counts as a change too: materials run 1, 1, 2, which gives 2, and meshes run
    // 1, 2, 1, which gives 3.
    EXPECT_EQ(list.Stats().materialChanges, 2);
    EXPECT_EQ(list.Stats().meshChanges, 3);
}

TEST_F(DrawListTest, CulledDrawsAreCountedAndNeverBatched) {
    list.Add(Request(1, 1, At(0, 0, 10)));
    list.Add(Request(1, 1, At(0, 0, -10)));
    // At 10 m the view ends about 10.3 m to the side, so a box at x = 500 is well outside it.
    list.Add(Request(1, 1, At(500, 0, 10)));
    list.Finish();
    EXPECT_EQ(list.Stats().submitted, 3);
    EXPECT_EQ(list.Stats().culled, 2);
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].instanceCount, 1u);
}

// Farthest first, the transparent draws run 30, 12, 8, 4 with materials 5, 5, 6, 5. Only the first
// two are neighbours of one material, so material 5 ends up in two batches; joining all three
// would blend the pane at 4 m before the one at 8 m.
TEST_F(DrawListTest, TransparentDrawsComeAfterOpaqueOnesFarthestFirst) {
    list.Add(Request(5, 1, At(0, 0, 4), true));
    list.Add(Request(9, 1, At(0, 0, 20)));
    list.Add(Request(5, 1, At(0, 0, 30), true));
    list.Add(Request(6, 1, At(0, 0, 8), true));
    list.Add(Request(5, 1, At(0, 0, 12), true));
    list.Finish();
    // Instances of one draw are blended in their order, so neighbours far-to-near share a batch;
    // the nearer pane of another material splits them.
    const std::tuple<bool, std::uint32_t, std::vector<float>> expected[] = {
        {false, 9, {20}}, {true, 5, {30, 12}}, {true, 6, {8}}, {true, 5, {4}}};
    ASSERT_EQ(list.Batches().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const DrawBatch& b = list.Batches()[i];
        const auto& [transparent, material, depths] = expected[i];
        EXPECT_EQ(b.transparent, transparent) << "batch " << i;
        EXPECT_EQ(b.material, material) << "batch " << i;
        ASSERT_EQ(b.instanceCount, depths.size()) << "batch " << i;
        // A batch's instances are a run in the shared array starting at firstInstance. Element [3]
        // of an instance is its translation, so z gives back the depth passed to At, and the run
        // has to keep the far-to-near order.
        for (std::size_t k = 0; k < depths.size(); ++k)
            EXPECT_FLOAT_EQ(list.Instances()[b.firstInstance + k][3].z, depths[k]) << "batch " << i;
    }
}

// Two point lamps 4 m apart on the view's axis, each reaching 3 m, and one spot reaching 50 m.
class DrawListLampsTest : public ::testing::Test {
  protected:
    void SetUp() override { BeginWithLamps(); }
    // Kept apart from SetUp so that a test can start the list over with the same lamps for every
    // case.
    void BeginWithLamps() {
        // A lamp's place in its array is its bit in the LampSet: the lamp at x = -2 is 0b01, the
        // one at x = 2 is 0b10, and the spot is bit 0 of its own mask.
        const LampReach points[] = {{{-2, 0, 10}, 3}, {{2, 0, 10}, 3}};
        const LampReach spots[] = {{{0, 0, 0}, 50}};
        list.Begin(ForwardView(), Vec3::Zero(), points, spots);
    }
    DrawList list;
};

TEST_F(DrawListLampsTest, EachDrawKeepsOnlyTheLampsWhoseReachMeetsItsBox) {
    // The unit box's near face at x = -4.5 + 0.5 is 2 m from the first lamp; at x = 0 the box
    // is within 1.5 m of both; at x = 5 it is 2.5 m from the second; 4 m up it is 3.8 m from
    // either; at z = 60 it is beyond the spot too.
    const std::pair<Vec3, LampSet> cases[] = {
        {{-4.5f, 0, 10}, {0b01, 0b1}}, {{0, 0, 10}, {0b11, 0b1}}, {{5, 0, 10}, {0b10, 0b1}},
        {{0, 4, 10}, {0b00, 0b1}},     {{0, 0, 60}, {0b00, 0b0}},
    };
    for (const auto& [at, lamps] : cases) {
        BeginWithLamps();
        list.Add(Request(1, 1, At(at.x, at.y, at.z)));
        list.Finish();
        // A draw no lamp reaches still has to be drawn: the box at z = 60 is inside the 100 m
        // view, so it gets a batch with both masks empty.
        ASSERT_EQ(list.Batches().size(), 1u) << at.x << "," << at.y << "," << at.z;
        EXPECT_EQ(list.Batches()[0].lamps.points, lamps.points) << at.x << "," << at.y << "," << at.z;
        EXPECT_EQ(list.Batches()[0].lamps.spots, lamps.spots) << at.x << "," << at.y << "," << at.z;
    }
}

// The draws at x = -4.5 and -4.6 both meet only the first lamp and must share a batch, although
// the draw at x = 5, lit by the second, was added between them.
TEST_F(DrawListLampsTest, DrawsLitByDifferentLampsAreNotMergedIntoOneBatch) {
    list.Add(Request(1, 1, At(-4.5f, 0, 10)));
    list.Add(Request(1, 1, At(5, 0, 10)));
    list.Add(Request(1, 1, At(-4.6f, 0, 10)));
    list.Finish();
    ASSERT_EQ(list.Batches().size(), 2u);
    std::uint32_t counts[2] = {};
    // Sums by lamp mask instead of by batch position, so the test does not fix which lamp set
    // comes first.
    for (const DrawBatch& b : list.Batches())
        counts[b.lamps.points == 0b01 ? 0 : 1] += b.instanceCount;
    EXPECT_EQ(counts[0], 2u);
    EXPECT_EQ(counts[1], 1u);
}

// A mirrored pose reverses the triangles' winding, so culling back faces would remove the visible
// side. Scaling by -1 on one axis mirrors; a half turn about Y negates both X and Z, which keeps
// the winding, so the decision cannot rest on a single axis's sign.
TEST_F(DrawListTest, OnlyClosedMeshesInAPoseThatKeepsTheirWindingCullBackFaces) {
    const std::tuple<const char*, bool, Mat4, bool> cases[] = {
        {"closed", true, At(0, 0, 10), true},
        {"closed, scaled", true, Mat4::Pose({0, 0, 10}, {}, {2, 3, 4}), true},
        {"open", false, At(0, 0, 10), false},
        {"closed, mirrored", true, Mat4::Pose({0, 0, 10}, {}, {-1, 1, 1}), false},
        {"closed, turned half round", true,
         Mat4::Pose({0, 0, 10}, Quat::AngleAxis(180.0f, Vec3::Up()), Vec3::One()), true},
    };
    for (const auto& [name, closed, model, culled] : cases) {
        // SetUp begins the list only once; without starting over here, the earlier cases' draws
        // would still be in it and the batch count would not describe this case alone.
        list.Begin(ForwardView(), Vec3::Zero());
        DrawRequest request = Request(1, 1, model);
        request.closedMesh = closed;
        list.Add(request);
        list.Finish();
        ASSERT_EQ(list.Batches().size(), 1u) << name;
        EXPECT_EQ(list.Batches()[0].cullBackFaces, culled) << name;
    }
}

class MeshLibraryTest : public ::testing::Test {
  protected:
    // The errors here are provoked on purpose, so the echo is turned off, and lines left by
    // earlier tests are drained so they cannot be taken for this test's. The temporary stream
    // closes at the end of its statement, so the broken file is complete before anything loads it.
    void SetUp() override {
        log::SetEchoToStderr(false);
        log::TakeLines();
        std::ofstream(dir / "Broken.gltf") << "{ this is not json";
    }
    // The echo setting is shared by the whole process, so it is put back for the tests that
    // follow.
    void TearDown() override { log::SetEchoToStderr(true); }
    // Reading empties the log, so each call returns just the errors since the previous one. The
    // once-per-mesh check depends on that.
    std::string LoggedErrors() {
        std::string all;
        for (const log::Line& line : log::TakeLines())
            if (line.level == log::Level::Error) all += line.text + "\n";
        return all;
    }
    // Must stay declared before library: members are built in declaration order and library's
    // initialiser reads dir. It also means the folder outlives the library.
    const test_support::TempDir dir{"meshlibrary"};
    MeshLibrary library{dir.Path()};
};

TEST_F(MeshLibraryTest, MeshesThatCannotBeBuiltLogTheirFileAndDrawTheMagentaStandIn) {
    struct Case {
        const char* what;
        Mesh mesh;
        const char* logged;
    };
    // The four ways to fail: a file that is not there, one that does not parse, a primitive name
    // nobody builds, and neither file nor primitive, where only the mesh's own name can identify
    // it in the log.
    const Case cases[] = {
        {"missing file", {"Ghost", "", "models/Ghost.glb", {}}, "models/Ghost.glb"},
        {"broken file", {"Broken", "", "Broken.gltf", {}}, "Broken.gltf"},
        {"unknown primitive", {"Torus", "torus", "", {}}, "\"torus\""},
        {"nothing named", {"Empty", "", "", {}}, "Empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(library.Resolve(&c.mesh), MeshLibrary::kStandIn);
        EXPECT_TRUE(library.Get(MeshLibrary::kStandIn).standIn);
        EXPECT_NE(LoggedErrors().find(c.logged), std::string::npos);
        // The same Mesh object a second time: the failure has to be remembered, or a broken mesh
        // would log again whenever it is resolved.
        EXPECT_EQ(library.Resolve(&c.mesh), MeshLibrary::kStandIn);
        EXPECT_EQ(LoggedErrors(), "") << "logged once per mesh";
    }
}

// The buffer views follow from the layout: 3 positions of 3 four-byte floats take 36 bytes, so the
// indices start at offset 36 and their 3 two-byte values take 6.
TEST_F(MeshLibraryTest, AGltfFileBecomesTrianglesMirroredIntoTheEnginesAxes) {
    // One triangle at x = 1..2 in glTF's right-handed axes, its indices as unsigned shorts.
    std::ofstream(dir / "Tri.gltf") << R"({"asset":{"version":"2.0"},"scenes":[{"nodes":[0]}],
      "nodes":[{"mesh":0}],"meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}],
      "buffers":[{"byteLength":44,"uri":"data:application/octet-stream;base64,AACAPwAAAAAAAAAAAAAAQAAAAAAAAAAAAACAPwAAgD8AAAAAAAABAAIAAAA="}],
      "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":6}],
      "accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[1,0,0],"max":[2,1,0]},
                   {"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}]})";
    const Mesh mesh{"Tri", "", "Tri.gltf", {}};
    const std::uint32_t id = library.Resolve(&mesh);
    // The logged errors are printed on failure, so a file that does not import says why.
    ASSERT_NE(id, MeshLibrary::kStandIn) << LoggedErrors();
    const MeshLibrary::Entry& entry = library.Get(id);
    ASSERT_EQ(entry.data.indices.size(), 3u);
    // Negating x turns the range 1 to 2 into -2 to -1, so the old maximum becomes the new minimum;
    // y is left alone and still ends at 1.
    EXPECT_NEAR(entry.bounds.min.x, -2, 1e-5f);
    EXPECT_NEAR(entry.bounds.max.x, -1, 1e-5f);
    EXPECT_NEAR(entry.bounds.max.y, 1, 1e-5f);
    // Mirroring x turns the winding; the indices are swapped to turn it back.
    EXPECT_EQ(entry.data.indices[1], 2u);
    EXPECT_EQ(entry.data.indices[2], 1u);
}

}  // namespace
}  // namespace engine::render
