// The shipped looks load through the engine as a level loads them: every mesh, material and
// sprite description reads without an error, every picture they name decodes, every kit piece
// builds into a world with a mesh and as many materials as its model has parts, and the dressed
// Sandbox builds whole, and the player's hands and the monster wear their models.

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VisibilityZone.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/AnimationClip.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AssetDb.h"
#include "engine/scene/SceneInstantiator.h"
#include "engine/ui/Sprite.h"
#include "game/GameTypes.h"
#include "game/quests/Door.h"

namespace {

namespace fs = std::filesystem;

// Asset files, models, pictures, audio and scenes are all reached below this root; the path comes
// from a macro, and mesh and texture descriptions hold paths relative to it.
const fs::path kContent = CLASPRIG_CONTENT_DIR;

// Lines below error level are left out of the result. The tests call this at their end to demand
// an empty list, and some call it inside a failure message to show why a build returned nothing.
std::vector<std::string> ErrorLines() {
    std::vector<std::string> errors;
    for (auto& line : engine::log::TakeLines()) {
        if (line.level == engine::log::Level::Error) errors.push_back(line.text);
    }
    return errors;
}

// Asset names ("meshes/KitWall") of every description in a folder below content/assets.
std::vector<std::string> AssetNames(const std::string& folder) {
    std::vector<std::string> names;
    // The iterator does not go into subfolders and gives no fixed order, and it throws if the
    // folder is missing. A file assets/meshes/KitWall.json becomes "meshes/KitWall": folder,
    // slash, name without its extension.
    for (const auto& entry : fs::directory_iterator(kContent / "assets" / folder)) {
        if (entry.path().extension() == ".json") names.push_back(folder + "/" + entry.path().stem().string());
    }
    return names;
}

// The number of parts (glTF primitives) of a model file.
std::size_t PartsOf(const fs::path& model) {
    std::ifstream in(model);
    // With exceptions off, a missing or malformed file yields a discarded document rather than a
    // throw, so callers see such a model as one with 0 parts.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    std::size_t parts = 0;
    if (doc.is_discarded()) return parts;
    // Parts are summed over all meshes of the file: two meshes with 2 and 1 primitives give 3. A
    // missing "meshes" or "primitives" key counts as an empty array.
    for (const auto& mesh : doc.value("meshes", nlohmann::json::array()))
        parts += mesh.value("primitives", nlohmann::json::array()).size();
    return parts;
}

// GoogleTest makes a new fixture object for each test, so worlds and loaded assets are not shared
// between tests; only the type registration in SetUpTestSuite is done once for the suite.
class ContentLoadTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
    }
    void SetUp() override {
        // Expected and unexpected log lines stay off the console while a test runs; errors are
        // collected through ErrorLines instead, and TearDown turns the echo back on.
        engine::log::SetEchoToStderr(false);
        // Called for its effect alone: lines logged before this test should not be counted among
        // its errors.
        engine::log::TakeLines();
        // The monster carries its sounds: clips load by their base name in content/audio, as
        // the game's runtime loads them.
        assets.SetLoader(typeid(engine::AudioClip),
                         [this](std::string_view name) -> std::shared_ptr<const void> {
                             return audio->LoadNamedClip(kContent / "audio", name);
                         });
    }
    void TearDown() override { engine::log::SetEchoToStderr(true); }

    // A picture decodes to pixels; the fault otherwise.
    static std::string PictureFault(const std::string& file) {
        int width = 0, height = 0, channels = 0;
        // The last argument makes stb convert to four channels whatever the file holds. Only
        // success and the dimensions matter here, so the pixels are freed at once.
        stbi_uc* pixels = stbi_load((kContent / file).string().c_str(), &width, &height, &channels, 4);
        if (pixels == nullptr) return file + ": " + stbi_failure_reason();
        stbi_image_free(pixels);
        return width > 0 && height > 0 ? "" : file + ": empty";
    }

    // Declaration order matters: the instantiator is built from world and assets, so both must
    // come before it. Members are destroyed in reverse, so the audio device outlasts the asset
    // database whose loader uses it.
    std::unique_ptr<engine::AudioDevice> audio = engine::AudioDevice::Open(/*headless=*/true);
    engine::World world;
    engine::AssetDb assets{kContent};
    engine::SceneInstantiator instantiator{world, assets};
};

TEST_F(ContentLoadTest, EveryAnimationClipLoads) {
    // Faults are gathered instead of asserted one by one, so a single run names every clip that
    // fails.
    std::vector<std::string> faults;
    for (const std::string& name : AssetNames("clips")) {
        if (!assets.Get<engine::AnimationClip>(name)) faults.push_back(name + " does not load");
    }
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    EXPECT_TRUE(ErrorLines().empty());
}

// The door's panel swings a quarter turn about its hinge once the door is open; the leaf that
// carries the collider stays where the level put it.
TEST_F(ContentLoadTest, TheDoorsPanelSwingsOpenAndItsColliderStays) {
    engine::SceneObject* door = instantiator.InstantiatePrefab("Door");
    ASSERT_NE(door, nullptr);
    engine::SceneObject* leaf = door->FindChild("Leaf");
    ASSERT_NE(leaf, nullptr);
    engine::SceneObject* panel = leaf->FindChild("Panel");
    ASSERT_NE(panel, nullptr);
    door->GetComponent<engine::Animator>()->Play("Open");
    // 60 steps of 0.02 s make 1.2 s of game time; the opening clip must reach its end pose within
    // that for the checks below to hold.
    for (int frame = 0; frame < 60; ++frame)
        world.Step(0.02f);
    EXPECT_NEAR(engine::Angle(panel->LocalRotation(), engine::Quat::Identity()), 90, 0.1f);
    // The panel's origin moves as well as turns, because the hinge is not at that origin. For
    // example, a point at (0, 0, 0) turned a quarter about a hinge at (-1, 0, 0) lands on (-1, 0,
    // -1).
    EXPECT_NEAR(engine::Distance(panel->LocalPosition(), {-1, 0, -1}), 0, 1e-3f);
    // Compared exactly, not within a tolerance: nothing may write even a slightly different pose
    // to the leaf, or the collider would drift with the animation.
    EXPECT_EQ(leaf->LocalRotation(), engine::Quat::Identity());
    EXPECT_EQ(leaf->LocalPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_TRUE(ErrorLines().empty());
}

// The doorway is a portal the size of the door: shut while the door is, and seen through from
// the moment the door starts to swing.
TEST_F(ContentLoadTest, TheDoorwayIsSeenThroughOnceTheDoorStartsToOpen) {
    engine::SceneObject* door = instantiator.InstantiatePrefab("Door");
    ASSERT_NE(door, nullptr);
    auto* doorway = door->GetComponent<engine::VisibilityPortal>();
    ASSERT_NE(doorway, nullptr);
    EXPECT_FALSE(doorway->open);
    EXPECT_EQ(doorway->size, (engine::Vec2{2, 2.6f}));
    // The centre is half of the 2.6 height, so the portal spans from 0 to 2.6 above the door's
    // origin.
    EXPECT_EQ(doorway->center, (engine::Vec3{0, 1.3f, 0}));
    // No world step follows, so the portal must open within this very call and not on a later
    // frame of the animation.
    door->GetComponent<Door>()->OnInteract();
    EXPECT_TRUE(doorway->open);
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(ContentLoadTest, EveryMeshMaterialAndSpriteLoadsAndItsFileOpens) {
    std::vector<std::string> faults;
    std::size_t pictures = 0;
    // Bare file names of the models that mesh descriptions point to, compared at the end with the
    // models folder.
    std::set<fs::path> described;
    for (const std::string& name : AssetNames("meshes")) {
        const engine::Mesh* mesh = assets.Get<engine::Mesh>(name).Get();
        if (mesh == nullptr) {
            faults.push_back(name + " does not load");
        } else if (!mesh->file.empty()) {
            // Recorded before the model is read, so a description naming a missing file shows up
            // twice: as a model with no parts and as a difference between the two sets.
            described.insert(fs::path(mesh->file).filename());
            if (PartsOf(kContent / mesh->file) == 0)
                faults.push_back(name + ": " + mesh->file + " has no parts");
        } else if (mesh->primitive.empty()) {
            faults.push_back(name + " names neither a primitive nor a model");
        }
    }
    for (const std::string& name : AssetNames("materials")) {
        const engine::Material* material = assets.Get<engine::Material>(name).Get();
        if (material == nullptr) {
            faults.push_back(name + " does not load");
        } else if (!material->texture.empty()) {
            // Counts references, not distinct files: two materials sharing one texture add 2. A
            // material without a texture is valid and adds nothing.
            ++pictures;
            if (std::string fault = PictureFault(material->texture); !fault.empty()) faults.push_back(fault);
        }
    }
    for (const std::string& name : AssetNames("sprites")) {
        const engine::Sprite* sprite = assets.Get<engine::Sprite>(name).Get();
        if (sprite == nullptr) {
            faults.push_back(name + " does not load");
        } else if (!sprite->texture.empty()) {
            ++pictures;
            if (std::string fault = PictureFault(sprite->texture); !fault.empty()) faults.push_back(fault);
        }
    }
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    EXPECT_TRUE(ErrorLines().empty());
    std::set<fs::path> models;
    for (const auto& entry : fs::directory_iterator(kContent / "models")) {
        if (entry.path().extension() == ".gltf") models.insert(entry.path().filename());
    }
    // Set equality catches both directions: a model that no mesh describes, and a description
    // whose model is not in the folder. Files with other extensions in that folder are ignored.
    EXPECT_EQ(described, models) << "every model has its description";
    // The loops above pass trivially over empty folders, so these minimums make sure there was
    // content to check. They are lower bounds, and adding assets does not break them.
    EXPECT_GE(models.size(), 59u);
    EXPECT_GE(pictures, 40u) << "the surfaces and the UI pictures";
}

TEST_F(ContentLoadTest, EveryKitPieceBuildsWithAMaterialForEachPartOfItsModel) {
    engine::Scene& scene = world.CreateScene("Kit", 0);
    world.SetActiveScene(scene);
    // The list is written by hand, so a new prefab under kit/ is covered only once its name is
    // added here.
    const char* const pieces[] = {
        "Floor",       "Wall",      "Doorway",      "Stairs",     "Pillar",       "Lamp",       "Crate",
        "Pipe",        "Rail",      "PlatformEdge", "WallLining", "TunnelLining", "FloorCover", "Arch",
        "Window",      "Column",    "Ramp",         "Railing",    "Track",        "Carriage",   "Counter",
        "BarrierGate", "Lockers",   "Bench",        "Boiler",     "PipeRun",      "CableRun",   "SignFrame",
        "Shelves",     "Workbench", "Machine",      "Cabinet",    "Rubble"};
    for (const char* piece : pieces) {
        SCOPED_TRACE(piece);
        engine::SceneObject* object = instantiator.InstantiatePrefab(std::string("kit/") + piece);
        // A null object ends the whole test at this piece, since the lines below dereference it;
        // the logged errors are printed as the reason.
        ASSERT_NE(object, nullptr) << ::testing::PrintToString(ErrorLines());
        const auto* filter = object->GetComponent<engine::MeshFilter>();
        const auto* renderer = object->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(filter, nullptr);
        ASSERT_NE(renderer, nullptr);
        const engine::Mesh* mesh = filter->mesh.Get();
        ASSERT_NE(mesh, nullptr);
        // One material slot for each glTF primitive: a model with 3 primitives needs exactly 3
        // materials, no fewer and no spare ones.
        EXPECT_EQ(renderer->materials.size(), PartsOf(kContent / mesh->file));
        // The count alone would accept a slot whose material name does not resolve, so each handle
        // is resolved too.
        for (const auto& material : renderer->materials)
            EXPECT_NE(material.Get(), nullptr);
    }
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(ContentLoadTest, TheDressedSandboxBuildsWithEveryLookResolved) {
    // Built only (pass one): the looks are plain fields, and the game's components need a
    // running game to wake.
    engine::Scene& scene = world.CreateScene("Sandbox", 0);
    std::shared_ptr<const engine::Json> document = instantiator.ParseFile(kContent / "scenes/Sandbox.json");
    ASSERT_TRUE(document);
    auto roots = instantiator.Build(*document, "Sandbox.json", scene);
    ASSERT_TRUE(roots.has_value()) << ::testing::PrintToString(ErrorLines());
    std::size_t looks = 0;
    // A copy of the roots serves as the stack of a depth-first walk, which ends when no object is
    // left to visit.
    std::vector<engine::SceneObject*> objects = *roots;
    while (!objects.empty()) {
        engine::SceneObject* object = objects.back();
        objects.pop_back();
        // Children are pushed before the mesh check below, because that check skips the object: a
        // plain grouping node without a mesh must still have its children visited.
        for (engine::SceneObject* child : object->Children())
            objects.push_back(child);
        const auto* filter = object->GetComponent<engine::MeshFilter>();
        if (filter == nullptr) continue;
        ++looks;
        EXPECT_NE(filter->mesh.Get(), nullptr) << object->Name();
        const auto* renderer = object->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr) << object->Name();
        EXPECT_FALSE(renderer->materials.empty()) << object->Name();
    }
    // Guards against a scene that builds but holds few or no meshes, in which case the checks in
    // the loop would hardly run.
    EXPECT_GE(looks, 90u) << "the hall, lamps, rails, pipes, edges and the test objects' looks";
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(ContentLoadTest, ThePlayersHandsAndTheMonsterWearTheirModels) {
    engine::Scene& scene = world.CreateScene("Looks", 0);
    // A minimal scene written inline, with both prefabs as roots and no overrides, so what is
    // checked is what the prefabs themselves carry.
    auto document = engine::Json::parse(R"({"objects": [{"prefab": "Player"}, {"prefab": "Grimble"}]})");
    ASSERT_TRUE(instantiator.Build(document, "looks.json", scene).has_value())
        << ::testing::PrintToString(ErrorLines());
    // Full paths from the scene root, paired with the mesh asset expected there; renaming any
    // object along a path in the prefabs makes the lookup fail.
    const std::pair<const char*, const char*> worn[] = {
        {"/Player/Main Camera/Blue Launcher/Blue Hand/Blue Model", "meshes/HandBlue"},
        {"/Player/Main Camera/Red Launcher/Red Hand/Red Model", "meshes/HandRed"},
        {"/Player/Main Camera/Red Launcher/Red Hand/Mace Model", "meshes/Mace"},
        {"/Grimble/Body", "meshes/Monster"},
    };
    for (const auto& [path, mesh] : worn) {
        SCOPED_TRACE(path);
        engine::SceneObject* object = world.FindByPath(path);
        ASSERT_NE(object, nullptr);
        const auto* filter = object->GetComponent<engine::MeshFilter>();
        ASSERT_NE(filter, nullptr);
        // The name shows that the right mesh is assigned, and the next line that it loads. That
        // second check must come before the part count, which reads the file through the handle.
        EXPECT_EQ(filter->mesh.Name(), mesh);
        ASSERT_NE(filter->mesh.Get(), nullptr);
        const auto* renderer = object->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->materials.size(), PartsOf(kContent / filter->mesh->file));
    }
}

}  // namespace
