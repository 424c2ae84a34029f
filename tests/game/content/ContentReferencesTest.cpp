// Every file the shipped content names exists: the sprites, materials, meshes, chapters and
// prefabs scenes and prefabs refer to, the pictures and models those assets name, the buffers
// of the models and the game's font. A missing file would show only as a stand-in on screen.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// All folders and references below are resolved against this root, which is fixed at compile time.
const fs::path kContent = CLASPRIG_CONTENT_DIR;

// Names of description assets by the folder below content/assets they live in.
const char* const kAssetFolders[] = {"sprites/", "materials/", "meshes/", "chapters/", "items/"};

// Does not throw on bad input: a missing or malformed file gives a discarded value, which callers
// have to test before they read members.
Json Parse(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// Enters subfolders too, which is how the pieces in prefabs/kit are found along with the prefabs
// above them.
std::vector<fs::path> JsonFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    return files;
}

// Every text in a document, with the member name it is the value of (empty inside lists).
void Texts(const Json& j, const std::string& key, std::vector<std::pair<std::string, std::string>>& out) {
    if (j.is_string()) out.emplace_back(key, j.get<std::string>());
    if (j.is_array()) {
        // Items are passed the key of the list they are in, so a list of texts under "materials"
        // yields one pair for each item, all with the key "materials".
        for (const Json& item : j)
            Texts(item, key, out);
    }
    if (j.is_object()) {
        // Below an object the member's own name replaces the inherited key. The names themselves
        // are not collected, only values.
        for (auto it = j.begin(); it != j.end(); ++it)
            Texts(it.value(), it.key(), out);
    }
}

// What a document names that is not there, one line each.
std::vector<std::string> MissingReferences(const fs::path& file) {
    std::vector<std::string> missing;
    Json doc = Parse(file);
    // A broken document is reported as a finding of its own; otherwise it would have no texts and
    // pass as having no missing references.
    if (doc.is_discarded()) return {file.string() + ": not valid JSON"};
    std::vector<std::pair<std::string, std::string>> texts;
    Texts(doc, "", texts);
    // Only the type at the top of the document counts. It stays empty when there is none, and then
    // the picture and model rules below do not apply.
    std::string type = doc.is_object() && doc.contains("type") && doc["type"].is_string()
                           ? doc["type"].get<std::string>()
                           : "";
    for (const auto& [key, text] : texts) {
        // Stays empty for a text that refers to nothing, which the existence check then skips. The
        // rules run in order, and a later match replaces the target of an earlier one.
        fs::path target;
        for (const char* folder : kAssetFolders) {
            // A search limited to position 0 is a starts-with test, made whatever the key is:
            // "meshes/KitWall" leads to assets/meshes/KitWall.json. The length test leaves out a
            // text that is only the folder prefix.
            if (text.rfind(folder, 0) == 0 && text.size() > std::string(folder).size())
                target = kContent / "assets" / (text + ".json");
        }
        // Prefab names have no folder prefix to recognise, so the key decides: "kit/Wall" leads to
        // prefabs/kit/Wall.json.
        if (key == "prefab") target = kContent / "prefabs" / (text + ".json");
        // Files named by description assets: a sprite's or material's picture, a mesh's model.
        bool namesFile = (key == "texture" && (type == "Sprite" || type == "Material")) ||
                         (key == "file" && type == "Mesh");
        // These values are file paths below the content root with their own extension, so nothing
        // is appended. An empty one means no picture or no model and is not a reference.
        if (namesFile && !text.empty()) target = kContent / text;
        if (!target.empty() && !fs::exists(target))
            missing.push_back(file.lexically_relative(kContent).string() + " names " + text);
    }
    return missing;
}

// Collects the missing references of every document before it checks, so one run lists them all
// with the file that names them.
TEST(ContentReferences, EveryAssetPrefabPictureAndModelThatContentNamesExists) {
    std::vector<std::string> missing;
    std::size_t documents = 0;
    for (const char* folder : {"scenes", "prefabs", "assets"}) {
        for (const fs::path& file : JsonFiles(kContent / folder)) {
            ++documents;
            // Taken by non-const reference so the line can be moved out of the temporary list.
            for (std::string& line : MissingReferences(file))
                missing.push_back(std::move(line));
        }
    }
    // Without this bound a walk that found no documents would also find nothing missing and pass.
    EXPECT_GT(documents, 40u) << "the walk found the content";
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST(ContentReferences, EveryModelKeepsItsBuffersInsideItself) {
    std::vector<std::string> bad;
    std::size_t models = 0;
    for (const auto& entry : fs::directory_iterator(kContent / "models")) {
        if (entry.path().extension() != ".gltf") continue;
        ++models;
        Json doc = Parse(entry.path());
        // The contains call is false for anything that is not an object, so a JSON file of another
        // shape is reported here and not read further.
        if (doc.is_discarded() || !doc.contains("buffers")) {
            bad.push_back(entry.path().filename().string() + ": not a glTF document");
            continue;
        }
        for (const Json& buffer : doc["buffers"]) {
            std::string uri = buffer.value("uri", "");
            // A data: uri carries the bytes in the model itself. Any other uri is looked up beside
            // the model file and accepted if it exists there.
            if (uri.rfind("data:", 0) != 0 && !fs::exists(entry.path().parent_path() / uri))
                bad.push_back(entry.path().filename().string() + " names " + uri);
        }
        // The defaults turn a missing asset block or version into an empty text, which differs
        // from "2.0" and is reported like a wrong version.
        if (doc.value("asset", Json::object()).value("version", "") != "2.0")
            bad.push_back(entry.path().filename().string() + ": not glTF 2.0");
    }
    EXPECT_GE(models, 17u);
    EXPECT_TRUE(bad.empty()) << ::testing::PrintToString(bad);
}

TEST(ContentReferences, TheGameFontAndItsLicenceAreBundled) {
    // Only the presence of the two files is checked, not what they hold.
    EXPECT_TRUE(fs::exists(kContent / "fonts/DejaVuSans.ttf"));
    EXPECT_TRUE(fs::exists(kContent / "fonts/DejaVuSans.LICENSE"));
}

// A box collider of a kit piece, in the piece's own space (its child objects sit at its origin).
struct Box {
    // Index 0 is x, 1 is y and 2 is z. A value-initialised box is all zeros, which the pieces
    // without colliders use.
    float min[3], max[3];
};

// Gathers the boxes of the object and everything below it into one flat list. Offsets of children
// are not added, so the result is right only while the children sit at the origin.
std::vector<Box> CollidersOf(const Json& object) {
    std::vector<Box> boxes;
    for (const Json& component : object.value("components", Json::array())) {
        if (component.value("type", "") != "BoxCollider") continue;
        // The const operator[] needs the key to exist, so a box collider must spell out its
        // fields, with center and size as lists of three.
        const Json& f = component["fields"];
        Box b;
        for (int k = 0; k < 3; ++k) {
            // A collider stores its middle and full size, so each side is half the size away:
            // center 1.5 and size 3 give 0 to 3.
            b.min[k] = f["center"][k].get<float>() - f["size"][k].get<float>() / 2;
            b.max[k] = f["center"][k].get<float>() + f["size"][k].get<float>() / 2;
        }
        boxes.push_back(b);
    }
    for (const Json& child : object.value("children", Json::array())) {
        std::vector<Box> childBoxes = CollidersOf(child);
        // Only children that contribute boxes must have no position; a child that is just a look
        // may be moved. EXPECT is used because ASSERT cannot return from a function that has a
        // result.
        if (!childBoxes.empty()) {
            EXPECT_FALSE(child.contains("position")) << "colliders of kit pieces sit at the piece's origin";
        }
        boxes.insert(boxes.end(), childBoxes.begin(), childBoxes.end());
    }
    return boxes;
}

// The component types of an object and everything below it.
void ComponentTypes(const Json& object, std::multiset<std::string>& types) {
    // A multiset keeps duplicates, so the test can tell one MeshFilter in the whole piece from
    // two.
    for (const Json& component : object.value("components", Json::array()))
        types.insert(component.value("type", ""));
    for (const Json& child : object.value("children", Json::array()))
        ComponentTypes(child, types);
}

// The comparisons are strict, so a point on a face counts as outside, as does one on the seam
// between two touching boxes. Probes should stay clear of faces.
bool Inside(const std::vector<Box>& boxes, float x, float y, float z) {
    for (const Box& b : boxes) {
        if (x > b.min[0] && x < b.max[0] && y > b.min[1] && y < b.max[1] && z > b.min[2] && z < b.max[2])
            return true;
    }
    return false;
}

// The level kit pieces carry the look they are instanced for, and the solid ones colliders
// that fill the sizes levels are laid out by.
TEST(ContentReferences, EveryKitPieceHasItsMeshAndColliderBounds) {
    struct Piece {
        const char* name;
        bool solid;
        Box bounds;
    };
    // The bounds are the outer size of all colliders together, so the wall and the doorway share
    // them: 4 wide, 3 high and 0.3 thick. The floor's top is at y = 0. Bounds of a piece that is
    // not solid are not read.
    const Piece pieces[] = {
        {"Floor", true, {{-2, -0.2f, -2}, {2, 0, 2}}},
        {"Wall", true, {{-2, 0, -0.15f}, {2, 3, 0.15f}}},
        {"Doorway", true, {{-2, 0, -0.15f}, {2, 3, 0.15f}}},
        {"Stairs", true, {{-1, 0, 0}, {1, 1, 2}}},
        {"Pillar", true, {{-0.25f, 0, -0.25f}, {0.25f, 3, 0.25f}}},
        {"Lamp", false, {}},
        {"Crate", true, {{-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}}},
        {"Pipe", true, {{-2, -0.15f, -0.15f}, {2, 0.15f, 0.15f}}},
        {"Rail", true, {{-2, 0, -0.06f}, {2, 0.15f, 0.06f}}},
        {"PlatformEdge", false, {}},
    };
    for (const Piece& piece : pieces) {
        SCOPED_TRACE(piece.name);
        Json doc = Parse(kContent / "prefabs/kit" / (std::string(piece.name) + ".json"));
        ASSERT_FALSE(doc.is_discarded());
        std::multiset<std::string> types;
        ComponentTypes(doc["root"], types);
        EXPECT_EQ(types.count("MeshFilter"), 1u);
        EXPECT_EQ(types.count("MeshRenderer"), 1u);
        std::vector<Box> boxes = CollidersOf(doc["root"]);
        // Works both ways: a solid piece without a collider fails, and so does a piece such as the
        // lamp that gains one.
        ASSERT_EQ(!boxes.empty(), piece.solid);
        if (boxes.empty()) continue;
        // The union starts from the first box and not from zeros, which would stretch the bounds
        // of boxes lying away from the origin.
        Box all = boxes[0];
        for (const Box& b : boxes) {
            for (int k = 0; k < 3; ++k)
                all.min[k] = std::min(all.min[k], b.min[k]), all.max[k] = std::max(all.max[k], b.max[k]);
        }
        for (int k = 0; k < 3; ++k) {
            // The tolerance absorbs float rounding in center plus or minus half the size.
            EXPECT_NEAR(all.min[k], piece.bounds.min[k], 1e-4f) << "axis " << k;
            EXPECT_NEAR(all.max[k], piece.bounds.max[k], 1e-4f) << "axis " << k;
        }
    }
}

// Outer bounds cannot show a filled opening or a solid ramp block, so this test probes single
// points inside the pieces.
TEST(ContentReferences, TheDoorwayLeavesItsOpeningFreeAndTheStairsRiseInSteps) {
    std::vector<Box> doorway = CollidersOf(Parse(kContent / "prefabs/kit/Doorway.json")["root"]);
    EXPECT_FALSE(Inside(doorway, 0, 1.2f, 0)) << "the middle of the opening";
    // The opening runs from x = -0.8 to 0.8 and up to y = 2.4. The probes lie 0.01 to either side
    // of its edges, so a shift larger than that is noticed.
    EXPECT_FALSE(Inside(doorway, 0.79f, 2.39f, 0)) << "a corner of the 1.6 x 2.4 opening";
    EXPECT_TRUE(Inside(doorway, 0.81f, 1.2f, 0)) << "beside the opening";
    EXPECT_TRUE(Inside(doorway, 0, 2.41f, 0)) << "above the opening";
    std::vector<Box> stairs = CollidersOf(Parse(kContent / "prefabs/kit/Stairs.json")["root"]);
    for (int step = 0; step < 5; ++step) {
        // Each step is 0.4 deep and 0.2 high, and z is the middle of its tread. Step 0 gives z =
        // 0.2 and top = 0.2; step 4 gives z = 1.8 and top = 1.0, which fits the 2 by 1 bounds
        // above.
        float z = step * 0.4f + 0.2f, top = (step + 1) * 0.2f;
        // Solid just below the top and free just above it pins the height of each tread to within
        // 0.01.
        EXPECT_TRUE(Inside(stairs, 0, top - 0.01f, z)) << "step " << step + 1;
        EXPECT_FALSE(Inside(stairs, 0, top + 0.01f, z)) << "step " << step + 1;
    }
}

}  // namespace
