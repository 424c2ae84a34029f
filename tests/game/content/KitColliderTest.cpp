// Every kit piece's box colliders cover what its model draws: the box round all of a piece's
// colliders (in the piece's own space, children's poses included) matches the box round its
// model's triangles, so a player walks round what they see and a hand lands on what it aims at.
// The sizes are the kit's as the chapters place it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/AssetDb.h"
#include "engine/scene/SceneInstantiator.h"
#include "game/GameTypes.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec3;

const fs::path kContent = CLASPRIG_CONTENT_DIR;

// How far a model may stand out of its colliders (a rivet band, a handrail's round) or fall
// short of them (a bench's slats), in metres.
constexpr float kTolerance = 0.06f;

struct Box {
    Vec3 lo{1e9f, 1e9f, 1e9f};
    Vec3 hi{-1e9f, -1e9f, -1e9f};
    void Add(Vec3 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    Vec3 Size() const { return hi - lo; }
};

// The box round every solid box collider of the object and its children, in the object's space.
void AddColliders(const engine::SceneObject& root, const engine::SceneObject& object, Box& box, int& count) {
    for (const auto* collider : object.GetComponents<engine::BoxCollider>()) {
        if (collider->isTrigger) continue;
        ++count;
        const Vec3 half = collider->size * 0.5f;
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                for (float sz : {-1.0f, 1.0f}) {
                    const Vec3 corner = collider->center + Vec3{sx * half.x, sy * half.y, sz * half.z};
                    box.Add(root.InverseTransformPoint(object.TransformPoint(corner)));
                }
    }
    for (const engine::SceneObject* child : object.Children())
        AddColliders(root, *child, box, count);
}

float Axis(Vec3 v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

struct KitCase {
    const char* piece;
    Vec3 size;  // across (x), up (y), along (z)
};

std::string PrintCase(const ::testing::TestParamInfo<KitCase>& info) {
    return info.param.piece;
}

class KitColliders : public ::testing::TestWithParam<KitCase> {
  protected:
    static void SetUpTestSuite() {
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
    }
    engine::World world;
    engine::AssetDb assets{kContent};
    engine::SceneInstantiator instantiator{world, assets};
};

TEST_P(KitColliders, CoverTheModelTheyStandFor) {
    const KitCase& c = GetParam();
    engine::Scene& scene = world.CreateScene("Kit", 0);
    world.SetActiveScene(scene);
    engine::SceneObject* piece = instantiator.InstantiatePrefab(std::string("kit/") + c.piece);
    ASSERT_NE(piece, nullptr);
    const auto* filter = piece->GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->mesh.Get(), nullptr);

    engine::render::MeshData data;
    std::string error;
    ASSERT_TRUE(engine::render::LoadGltf(kContent / filter->mesh->file, data, error)) << error;
    Box drawn;
    for (Vec3 p : data.positions)
        drawn.Add(p);
    Box solid;
    int colliders = 0;
    AddColliders(*piece, *piece, solid, colliders);
    ASSERT_GT(colliders, 0);

    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE("axis " + std::to_string(axis));
        EXPECT_NEAR(Axis(solid.lo, axis), Axis(drawn.lo, axis), kTolerance);
        EXPECT_NEAR(Axis(solid.hi, axis), Axis(drawn.hi, axis), kTolerance);
        EXPECT_NEAR(Axis(solid.Size(), axis), Axis(c.size, axis), 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kit, KitColliders,
    ::testing::Values(
        KitCase{"Floor", {4, 0.2f, 4}}, KitCase{"Wall", {4, 3, 0.3f}}, KitCase{"Doorway", {4, 3, 0.3f}},
        KitCase{"Arch", {4, 4, 0.4f}}, KitCase{"Window", {4, 4, 0.3f}}, KitCase{"Column", {0.6f, 4, 0.6f}},
        KitCase{"Stairs", {2, 1, 2}}, KitCase{"Ramp", {2, 1.05f, 4}}, KitCase{"Pillar", {0.5f, 3, 0.5f}},
        KitCase{"Railing", {2, 1.1f, 0.1f}}, KitCase{"Track", {2.4f, 0.185f, 16}},
        // The carriage's body from its bogies' wheels on the rails 1 m below its floor to its roof.
        KitCase{"Carriage", {2.8f, 3.615f, 12}}, KitCase{"Counter", {3, 2, 0.7f}},
        KitCase{"BarrierGate", {0.3f, 1, 1.2f}}, KitCase{"Lockers", {2.4f, 2, 0.5f}},
        KitCase{"Bench", {2, 0.9f, 0.6f}}, KitCase{"Boiler", {2, 4, 2}}, KitCase{"PipeRun", {0.3f, 0.3f, 4}},
        KitCase{"Pipe", {4, 0.3f, 0.3f}}, KitCase{"SignFrame", {2.4f, 1.1f, 0.08f}},
        KitCase{"Shelves", {3, 2.2f, 0.5f}}, KitCase{"Workbench", {2.4f, 0.9f, 0.9f}},
        KitCase{"Machine", {1, 1, 1}}, KitCase{"Cabinet", {0.8f, 1.8f, 0.5f}},
        KitCase{"Rubble", {1, 0.65f, 1}}, KitCase{"Crate", {1, 1, 1}}),
    PrintCase);

}  // namespace
