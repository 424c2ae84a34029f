// What a frame gathers from the world: the camera's view, the lights that reach it, and a
// draw for every visible sub-mesh and world sprite, with the stand-ins for what is missing.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneView.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"

namespace engine::render {
namespace {

// Tests put objects into a real engine's world, call Build and read the result from view. Mesh
// assets come from the runtime, while the builder draws on the fixture's own mesh and material
// libraries.
class SceneViewTest : public ::testing::Test {
  protected:
    // Static because it initialises the first member, before the others exist. The echo is turned
    // off before the Runtime is made, so that messages from its start stay off stderr too.
    static std::unique_ptr<Runtime> EngineOnly() {
        log::SetEchoToStderr(false);
        RuntimeOptions options;
        options.contentDir = CLASPRIG_CONTENT_DIR;
        return std::make_unique<Runtime>(options);
    }
    // The echo setting outlives the fixture, so it is put back for later tests. This body runs
    // before the members are destroyed, so the echo is already on again while the runtime shuts
    // down.
    ~SceneViewTest() override { log::SetEchoToStderr(true); }
    World& world() { return runtime->GetWorld(); }

    // A mesh renderer `z` metres in front of the eye.
    SceneObject& Prop(const char* name, float z, std::shared_ptr<Material> material,
                      const char* mesh = "meshes/Box") {
        SceneObject& object = world().CreateObject(name);
        object.SetLocalPosition({0, 1.6f, z});
        // A null mesh name leaves out the whole MeshFilter, not just its mesh.
        if (mesh) object.AddComponent<MeshFilter>()->mesh = runtime->Assets().Get<Mesh>(mesh);
        object.AddComponent<MeshRenderer>()->materials.push_back(Asset<Material>(material, material->name));
        return object;
    }
    std::shared_ptr<Material> MaterialNamed(const char* name) {
        // Each call makes a separate material, even when the name is the same.
        auto m = std::make_shared<Material>();
        m->name = name;
        return m;
    }
    // Every call fills the same view, so a second Build must replace what the first one left
    // there.
    void Build() { builder.Build(world(), 16.0f / 9.0f, 0.0, settings, view); }
    const Material& MaterialOf(const DrawBatch& b) const { return materials.Get(b.material); }

    std::unique_ptr<Runtime> runtime = EngineOnly();
    MeshLibrary meshes{CLASPRIG_CONTENT_DIR};
    MaterialLibrary materials;
    // Constructed from the two libraries, so they have to stay declared above it: members are
    // built in this order and destroyed in reverse.
    SceneViewBuilder builder{meshes, materials};
    SceneView view;
    RenderSettings settings;
};

TEST_F(SceneViewTest, WithoutACameraNothingIsViewed) {
    Prop("Crate", 5, MaterialNamed("Wood"));
    Build();
    EXPECT_FALSE(view.hasCamera);
}

TEST_F(SceneViewTest, VisibleRenderersAreDrawnAndHiddenOnesAreNot) {
    SceneObject& eye = world().CreateObject("Eye");
    eye.SetLocalPosition({0, 1.6f, 0});
    // The camera is never turned, so it looks along +Z: the prop at z 5 is ahead and the one at -5
    // behind.
    eye.AddComponent<Camera>();
    Prop("Ahead", 5, MaterialNamed("Wood"));
    Prop("Behind", -5, MaterialNamed("Wood"));
    Prop("Switched off", 6, MaterialNamed("Wood")).SetActive(false);
    Prop("Renderer off", 7, MaterialNamed("Wood")).GetComponent<MeshRenderer>()->SetEnabled(false);
    Prop("No filter", 8, MaterialNamed("Wood"), nullptr);
    Build();
    ASSERT_TRUE(view.hasCamera);
    // Ahead, Behind and No filter are submitted, and Behind is then culled. The inactive object
    // and the disabled renderer do not count even as submitted.
    EXPECT_EQ(view.draws.Stats().submitted, 3);
    EXPECT_EQ(view.draws.Stats().culled, 1);
    // One batch for the crate ahead and one for the object without a filter.
    ASSERT_EQ(view.draws.Batches().size(), 2u);
    // The renderer whose object names no mesh draws the magenta stand-in.
    int magenta = 0;
    for (const DrawBatch& b : view.draws.Batches())
        magenta += b.material == MaterialLibrary::kMagenta ? 1 : 0;
    EXPECT_EQ(magenta, 1);
}

TEST_F(SceneViewTest, LightsAreSortedIntoAmbientPointAndSpotAndTheFlashlightCastsTheShadow) {
    SceneObject& eye = world().CreateObject("Eye");
    eye.AddComponent<Camera>();
    auto* flashlight = eye.AddComponent<Light>();
    flashlight->type = LightType::Spot;
    flashlight->castShadows = true;
    for (int i = 0; i < 10; ++i) {
        SceneObject& lamp = world().CreateObject("Lamp");
        // Lamps stand at z 0, 10, up to 90 while the eye is at the origin, so their order of
        // creation is also their order of distance.
        lamp.SetLocalPosition({0, 3, static_cast<float>(i * 10)});
        // The type is left at its default, which the checks below count as a point light.
        lamp.AddComponent<Light>()->range = 5;
    }
    SceneObject& sky = world().CreateObject("Sky");
    auto* ambient = sky.AddComponent<Light>();
    ambient->type = LightType::Ambient;
    ambient->intensity = 0.5f;
    Build();
    EXPECT_EQ(view.spots.size(), 1u);
    // An index into view.spots, with -1 when no spot casts a shadow.
    EXPECT_EQ(view.shadowSpot, 0);
    ASSERT_EQ(view.points.size(), SceneView::kMaxPointLights);
    // The nearest lamps light the view; the two farthest are left out.
    for (const ViewLight& lamp : view.points)
        EXPECT_LT(lamp.position.z, 80.0f);
    EXPECT_NEAR(view.ambient.x, 0.5f, 1e-5f);  // red

    // The light still asks for shadows, so only the setting can turn the index from 0 to -1.
    settings.shadows = false;
    Build();
    EXPECT_EQ(view.shadowSpot, -1) << "the quality setting turns the shadow map off";
}

TEST_F(SceneViewTest, AWorldSpriteShowsItsPictureTintedOrItsColourWithoutOne) {
    SceneObject& eye = world().CreateObject("Eye");
    eye.AddComponent<Camera>();
    auto pictured = std::make_shared<Sprite>();
    pictured->name = "Hand Mark";
    pictured->texture = "textures/HandMark.png";
    pictured->color = {0, 1, 0, 1};
    auto flat = std::make_shared<Sprite>();
    flat->name = "Block";
    flat->color = {0, 0, 1, 1};
    // The nearer sprite is created first, so the expected order of the batches cannot come from
    // the order of creation.
    const std::pair<std::shared_ptr<Sprite>, float> sprites[] = {{pictured, 4}, {flat, 6}};
    for (const auto& [sprite, z] : sprites) {
        SceneObject& object = world().CreateObject(sprite->name);
        object.SetLocalPosition({0, 0, z});
        auto* renderer = object.AddComponent<SpriteRenderer>();
        renderer->sprite = Asset<Sprite>(sprite, sprite->name);
        // Half green, to tell apart which colours are combined in each of the two cases.
        renderer->color = {1, 0.5f, 1, 1};
    }
    Build();
    ASSERT_EQ(view.draws.Batches().size(), 2u);
    // Transparent, so the farther one first.
    const Material& block = MaterialOf(view.draws.Batches()[0]);
    const Material& mark = MaterialOf(view.draws.Batches()[1]);
    EXPECT_EQ(block.texture, "");
    EXPECT_FLOAT_EQ(block.color.b, 1);
    // Without a picture the sprite's colour is multiplied by the renderer's: green is 0 * 0.5 = 0,
    // where the renderer's colour alone would give 0.5.
    EXPECT_FLOAT_EQ(block.color.g, 0);
    EXPECT_EQ(mark.texture, "textures/HandMark.png");
    // With a picture only the renderer's colour tints it. The sprite's own red is 0, and
    // multiplying it in would give 0 here instead of 1.
    EXPECT_FLOAT_EQ(mark.color.r, 1);
    EXPECT_FLOAT_EQ(mark.color.g, 0.5f);
    EXPECT_TRUE(mark.unlit && mark.transparent);
}

}  // namespace
}  // namespace engine::render
