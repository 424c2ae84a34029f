// The level's still pieces merged into one mesh per material and zone, and what makes a piece
// leave its merged mesh for good: moving, another material, being switched off or destroyed.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneView.h"
#include "engine/render/VisibilityZone.h"
#include "engine/runtime/Runtime.h"

namespace engine::render {
namespace {

// A level scene with an eye at 1.6 m looking along +Z.
struct Level {
    Level() {
        log::SetEchoToStderr(false);
        RuntimeOptions options;
        options.contentDir = CLASPRIG_CONTENT_DIR;
        runtime = std::make_unique<Runtime>(options);
        scene = &world().CreateScene("Level", 0);
        SceneObject& eye = world().CreateObject("Eye", nullptr, scene);
        eye.SetLocalPosition({0, 1.6f, 0});
        eye.AddComponent<Camera>();
    }
    ~Level() { log::SetEchoToStderr(true); }
    World& world() { return runtime->GetWorld(); }

    Asset<Material> MaterialNamed(const char* name, bool transparent = false) {
        auto m = std::make_shared<Material>();
        m->name = name;
        m->transparent = transparent;
        return Asset<Material>(m, name);
    }
    SceneObject& Piece(const char* name, Vec3 at, const Asset<Material>& material, Scene* in = nullptr) {
        SceneObject& object = world().CreateObject(name, nullptr, in ? in : scene);
        object.SetLocalPosition(at);
        object.AddComponent<MeshFilter>()->mesh = runtime->Assets().Get<Mesh>("meshes/Box");
        object.AddComponent<MeshRenderer>()->materials.push_back(material);
        return object;
    }
    void Build() { builder.Build(world(), 16.0f / 9.0f, 0.0, settings, view); }
    int DrawCalls() const { return view.draws.Stats().drawCalls; }

    std::unique_ptr<Runtime> runtime;
    Scene* scene = nullptr;
    MeshLibrary meshes{CLASPRIG_CONTENT_DIR};
    MaterialLibrary materials;
    SceneViewBuilder builder{meshes, materials};
    SceneView view;
    RenderSettings settings;
    Asset<Material> grey = MaterialNamed("Grey");
    Asset<Material> red = MaterialNamed("Red");
    Asset<Material> glass = MaterialNamed("Glass", true);
};

// Three grey boxes, a red one and a glass one ahead: the greys merge into one draw and the red
// into another; the glass, blended, keeps its own. Then one grey box changes, or does not.
TEST(StaticBatchesTest, APieceThatChangesLeavesItsMergedMeshForGood) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&, Level&)> change;
        int drawCalls;  // after the change
        int mergedPieces;
    };
    const Case cases[] = {
        {"stays as it was", [](SceneObject&, Level&) {}, 3, 4},
        {"moves",
         [](SceneObject& o, Level&) {
             o.SetLocalPosition({2, 1, 6});
         },
         4, 3},
        {"turns",
         [](SceneObject& o, Level&) {
             o.SetLocalEulerAngles({0, 30, 0});
         },
         4, 3},
        {"takes another material",
         [](SceneObject& o, Level& t) { o.GetComponent<MeshRenderer>()->materials[0] = t.red; }, 4, 3},
        {"stops casting shadows",
         [](SceneObject& o, Level&) { o.GetComponent<MeshRenderer>()->castShadows = false; }, 4, 3},
        {"is switched off", [](SceneObject& o, Level&) { o.SetActive(false); }, 3, 3},
        {"has its renderer switched off",
         [](SceneObject& o, Level&) { o.GetComponent<MeshRenderer>()->SetEnabled(false); }, 3, 3},
        {"is destroyed",
         [](SceneObject& o, Level& t) {
             t.world().Destroy(o);
             t.world().FlushDestroyed();
         },
         3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level t;
        t.Piece("Grey 1", {-1, 1, 6}, t.grey);
        SceneObject& changing = t.Piece("Grey 2", {0, 1, 6}, t.grey);
        t.Piece("Grey 3", {1, 1, 6}, t.grey);
        t.Piece("Red", {0, 2, 6}, t.red);
        t.Piece("Glass", {0, 0, 6}, t.glass);
        t.Build();
        EXPECT_EQ(t.DrawCalls(), 3);
        EXPECT_EQ(t.view.mergedPieces, 4);
        c.change(changing, t);
        t.Build();
        EXPECT_EQ(t.DrawCalls(), c.drawCalls);
        EXPECT_EQ(t.view.mergedPieces, c.mergedPieces);
        // Back where it was, a piece that moved still draws on its own.
        if (std::string(c.name) == "moves") {
            changing.SetLocalPosition({0, 1, 6});
            t.Build();
            EXPECT_EQ(t.DrawCalls(), 4);
        }
    }
}

TEST(StaticBatchesTest, MergedTrianglesStandWherePiecesStoodAndAreLitTheSame) {
    Level t;
    SceneObject& piece = t.Piece("Slab", {1, 2, 8}, t.grey);
    piece.SetLocalEulerAngles({0, 90, 0});
    piece.SetLocalScale({4, 1, 0.5f});
    t.Build();
    ASSERT_EQ(t.view.draws.Batches().size(), 1u);
    const DrawBatch& batch = t.view.draws.Batches()[0];
    EXPECT_EQ(t.view.draws.Instances()[batch.firstInstance], Mat4::Identity());
    const MeshData box = t.meshes.Get(t.meshes.Primitive("box")).data;
    const MeshData& merged = t.meshes.Get(batch.mesh).data;
    ASSERT_EQ(merged.indices.size(), box.indices.size());
    const Mat4 pose = ModelMatrix(piece);
    const Mat4 normals = pose.Inverse().Transposed();
    for (std::size_t i = 0; i < box.indices.size(); ++i) {
        const std::uint32_t from = box.indices[i], to = merged.indices[i];
        EXPECT_LT(Distance(merged.positions[to], pose.TransformPoint(box.positions[from])), 1e-5f);
        EXPECT_LT(Distance(merged.normals[to], normals.TransformVector(box.normals[from])), 1e-5f);
    }
    // Turned a quarter about Y and stretched 4 along its own X: 0.5 across X, 4 along Z.
    EXPECT_NEAR(merged.ComputeBounds().max.x - merged.ComputeBounds().min.x, 0.5f, 1e-4f);
    EXPECT_NEAR(merged.ComputeBounds().max.z - merged.ComputeBounds().min.z, 4.0f, 1e-4f);
}

// Two rooms joined by a doorway, the eye in the first: each room's greys merge apart, so the
// shut doorway still hides the far room's.
TEST(StaticBatchesTest, PiecesMergeByZoneSoAShutDoorwayStillHidesTheFarRoom) {
    Level t;
    SceneObject& near = t.world().CreateObject("Near", nullptr, t.scene);
    near.AddComponent<VisibilityZone>()->size = {10, 4, 10};
    near.SetLocalPosition({0, 2, 5});
    SceneObject& far = t.world().CreateObject("Far", nullptr, t.scene);
    far.AddComponent<VisibilityZone>()->size = {10, 4, 10};
    far.SetLocalPosition({0, 2, 15});
    SceneObject& doorway = t.world().CreateObject("Doorway", nullptr, t.scene);
    doorway.SetLocalPosition({0, 0, 10});
    auto* portal = doorway.AddComponent<VisibilityPortal>();
    portal->center = {0, 1.3f, 0};
    portal->size = {2, 2.6f};
    portal->open = false;
    for (float z : {4.0f, 6.0f, 14.0f, 16.0f})
        t.Piece("Grey", {0, 1, z}, t.grey);
    // Out in the open, beside the rooms: never hidden, so never merged with what may be.
    t.Piece("Outside", {7, 1, 12}, t.grey);
    t.Build();
    EXPECT_EQ(t.DrawCalls(), 2);
    EXPECT_EQ(t.view.draws.Stats().hidden, 1);
    EXPECT_EQ(t.view.mergedPieces, 4);
    portal->open = true;
    t.Build();
    EXPECT_EQ(t.DrawCalls(), 3);
    EXPECT_EQ(t.view.draws.Stats().hidden, 0);
}

TEST(StaticBatchesTest, ANewlyLoadedSceneIsMergedWithTheRestAndMergingCanBeTurnedOff) {
    Level t;
    t.Piece("Grey 1", {-1, 1, 6}, t.grey);
    t.Build();
    EXPECT_EQ(t.view.mergedPieces, 1);
    Scene& more = t.world().CreateScene("More", 1);
    t.Piece("Grey 2", {1, 1, 6}, t.grey, &more);
    t.Build();
    EXPECT_EQ(t.view.mergedPieces, 2);
    EXPECT_EQ(t.DrawCalls(), 1);
    t.settings.mergeLevel = false;
    t.Build();
    EXPECT_EQ(t.view.mergedPieces, 0);
    EXPECT_EQ(t.view.draws.Stats().submitted, 2);
    EXPECT_EQ(t.DrawCalls(), 1);  // the two boxes are instanced instead
    t.settings.mergeLevel = true;
    t.Build();
    EXPECT_EQ(t.view.mergedPieces, 2);
}

TEST(MeshLibraryAdoptTest, AReleasedIdServesTheNextAdoptedMeshUnderANewGeneration) {
    MeshLibrary meshes{CLASPRIG_CONTENT_DIR};
    MeshData one = meshes.Get(meshes.Primitive("box")).data;
    const std::uint32_t first = meshes.Adopt("one", one);
    EXPECT_EQ(meshes.Get(first).name, "one");
    EXPECT_EQ(meshes.Get(first).data.indices.size(), one.indices.size());
    const std::uint32_t generation = meshes.Get(first).generation;
    meshes.Release(first);
    const std::uint32_t second = meshes.Adopt("two", one);
    EXPECT_EQ(second, first);
    EXPECT_EQ(meshes.Get(second).generation, generation + 1);
    EXPECT_NE(meshes.Adopt("three", one), second);
}

}  // namespace
}  // namespace engine::render
