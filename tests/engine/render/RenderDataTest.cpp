// The drawing data as content reaches it: registered by the engine itself, read from
// description assets and scene fields with the defaults a designer may leave out.
#include <gtest/gtest.h>

#include "engine/core/Codec.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// Reads JSON into materials and components the way content does and compares the fields with the
// values expected. Records go through their codec and components through their reflected type,
// both with a context that resolves every object and asset to null. The fixture starts a runtime
// with no game types added, so types and mesh assets found through it come from the engine and its
// content folder. Lights are also written back, to show that reading and writing agree.
class NoAssets : public ReadContext {
  public:
    SceneObject* ResolveObject(std::string_view) override { return nullptr; }
    std::shared_ptr<const void> ResolveAsset(std::type_index, std::string_view) override { return nullptr; }
};

// Starts from a default-constructed record, so a key left out of the JSON shows up as the default.
template <class T>
T ReadRecord(const char* json) {
    NoAssets context;
    T record;
    Codec<T>::Read(Json::parse(json), record, context);
    return record;
}

// The component's own Type() says which fields to read, so one helper serves every component
// class.
void Fill(Component& component, const char* json) {
    NoAssets context;
    ReadFields(*component.Type(), static_cast<void*>(&component), Json::parse(json), context);
}

class RenderDataTest : public ::testing::Test {
  protected:
    // Static because it runs while the fixture's members are still being initialised.
    static RuntimeOptions EngineOnly() {
        RuntimeOptions options;
        options.contentDir = CLASPRIG_CONTENT_DIR;
        return options;  // no game types: whatever is known came from the engine
    }
    Runtime runtime{EngineOnly()};
};

TEST_F(RenderDataTest, TheEngineRegistersItsOwnTypesBeforeTheGame) {
    for (const char* name :
         {"Material",       "Mesh",        "MeshFilter",   "MeshRenderer", "SpriteRenderer", "Light",
          "Camera",         "Sprite",      "Canvas",       "Image",        "Joystick",       "AudioChannel",
          "AudioClip",      "BoxCollider", "MeshCollider", "Rigidbody",    "KinematicMotor", "NavAgent",
          "NavMeshSurface", "Animator",    "OrbitCamera"}) {
        const TypeInfo* type = TypeRegistry::Global().Find(name);
        // Asserted because the next line reads through the pointer.
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->Name(), name);
    }
}

// Each asset has to carry the exact word BuildPrimitive knows the shape by, and no file, so that
// the mesh is built and not loaded.
TEST_F(RenderDataTest, TheEngineShipsOneMeshAssetPerPrimitive) {
    const std::pair<const char*, const char*> primitives[] = {
        {"meshes/Box", "box"},       {"meshes/Plane", "plane"},     {"meshes/Cylinder", "cylinder"},
        {"meshes/Sphere", "sphere"}, {"meshes/Capsule", "capsule"}, {"meshes/Cone", "cone"},
    };
    for (const auto& [asset, primitive] : primitives) {
        Asset<Mesh> mesh = runtime.Assets().Get<Mesh>(asset);
        ASSERT_TRUE(mesh) << asset;
        EXPECT_EQ(mesh->primitive, primitive) << asset;
        EXPECT_TRUE(mesh->file.empty()) << asset;
    }
}

// The bare record shows the defaults; the second sets every one of these fields to something else,
// which proves that each is really read.
TEST_F(RenderDataTest, AMaterialLeftBareIsAnOpaqueLitSurface) {
    auto bare = ReadRecord<Material>(R"({"name": "Bare"})");
    EXPECT_EQ(bare.color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(bare.texture, "");
    EXPECT_EQ(bare.emission, (Color{0, 0, 0, 0}));
    EXPECT_EQ(bare.shininess, 16);
    EXPECT_FALSE(bare.unlit);
    EXPECT_FALSE(bare.transparent);

    auto glow = ReadRecord<Material>(R"({"name": "LampGlow", "color": [1, 0.9, 0.6], "texture":
        "textures/Glow.png", "emission": [1, 0.8, 0.4, 1], "shininess": 64, "unlit": true,
        "transparent": true})");
    // The JSON gives only three numbers for this colour, and the alpha left out becomes 1.
    EXPECT_EQ(glow.color, (Color{1, 0.9f, 0.6f, 1}));
    EXPECT_EQ(glow.texture, "textures/Glow.png");
    EXPECT_EQ(glow.emission, (Color{1, 0.8f, 0.4f, 1}));
    EXPECT_EQ(glow.shininess, 64);
    EXPECT_TRUE(glow.unlit);
    EXPECT_TRUE(glow.transparent);
}

// Each word goes in through a read and has to come out of a write unchanged, so saved data holds
// the word and not the enum's number.
TEST_F(RenderDataTest, LightTypesAreNamedByWord) {
    World& world = runtime.GetWorld();
    auto* light = world.CreateObject("Lamp").AddComponent<Light>();
    const std::pair<const char*, LightType> words[] = {
        {"Point", LightType::Point}, {"Spot", LightType::Spot}, {"Ambient", LightType::Ambient}};
    for (const auto& [word, type] : words) {
        Fill(*light, (std::string(R"({"type": ")") + word + "\"}").c_str());
        EXPECT_EQ(light->type, type) << word;
        WriteContext writer;
        Json fields;
        WriteFields(*light->Type(), static_cast<void*>(light), fields, writer);
        EXPECT_EQ(fields["type"], word);
    }
    // Caught by hand instead of with a throw assertion so that the message can be checked: it has
    // to quote the word that was refused.
    try {
        Fill(*light, R"({"type": "Sun"})");
        ADD_FAILURE() << "an unknown light type was accepted";
    } catch (const FieldError& e) {
        EXPECT_NE(std::string(e.what()).find("\"Sun\""), std::string::npos) << e.what();
    }
    // Ambient is what the last round of the loop above left in the light.
    EXPECT_EQ(light->type, LightType::Ambient) << "a failed read leaves the light as it was";
}

// The camera is filled from an empty object, which must be accepted and change nothing. The other
// components are checked just as AddComponent leaves them.
TEST_F(RenderDataTest, ComponentsLeftBareTakeTheDesignersDefaults) {
    World& world = runtime.GetWorld();
    SceneObject& object = world.CreateObject("Eye");
    auto* camera = object.AddComponent<Camera>();
    Fill(*camera, "{}");
    EXPECT_EQ(camera->fieldOfView, 60);
    EXPECT_FLOAT_EQ(camera->nearClip, 0.05f);
    EXPECT_EQ(camera->farClip, 200);
    EXPECT_EQ(camera->fogDensity, 0);

    auto* renderer = object.AddComponent<MeshRenderer>();
    EXPECT_TRUE(renderer->castShadows);
    auto* sprite = object.AddComponent<SpriteRenderer>();
    EXPECT_EQ(sprite->size.x, 1);
    EXPECT_EQ(sprite->size.y, 1);
    auto* light = object.AddComponent<Light>();
    EXPECT_FALSE(light->castShadows);
    EXPECT_EQ(light->flicker, 0);
}

}  // namespace
}  // namespace engine
