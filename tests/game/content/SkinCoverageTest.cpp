// The chapters' floors and walls show their pictures at the size a player expects, not stretched
// over a whole room: every slab whose big face is at least 2 m a side (a floor's top, a wall's two
// sides) has that face laid over with skin panels of its own material, none larger than 4 m a
// side, covering the face whole.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kContent = CLASPRIG_CONTENT_DIR;

constexpr float kPanel = 4.0f;      // metres a side of an unscaled skin panel
constexpr float kBigFace = 2.0f;    // a face this big each way is skinned
constexpr float kCoverage = 0.01f;  // share of a face the panels may miss or overlap

struct Slab {
    std::string name;
    std::string material;  // "Concrete", from "materials/Concrete"
    float size[3];
    std::vector<const Json*> skins;
};

std::string Text(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

const Json& Members(const Json& object, const char* key) {
    static const Json none = Json::array();
    const auto it = object.find(key);
    return it != object.end() && it->is_array() ? *it : none;
}

// The room pieces of a scene: objects with a walkable box collider and a stretched box look.
void FindSlabs(const Json& object, std::vector<Slab>& out) {
    if (!object.is_object()) return;
    bool walkable = false;
    for (const Json& component : Members(object, "components"))
        if (Text(component, "type") == "BoxCollider" &&
            component.value("fields", Json::object()).value("walkable", false))
            walkable = true;
    Slab slab{Text(object, "name"), "", {0, 0, 0}, {}};
    for (const Json& child : Members(object, "children")) {
        if (!child.is_object()) continue;
        if (Text(child, "name") == "Look" && child.contains("scale")) {
            for (int k = 0; k < 3; ++k)
                slab.size[k] = child["scale"][k].get<float>();
            for (const Json& component : Members(child, "components"))
                if (Text(component, "type") == "MeshRenderer")
                    slab.material = component["fields"]["materials"][0].get<std::string>().substr(10);
        }
        if (Text(child, "prefab").rfind("kit/Skin", 0) == 0) slab.skins.push_back(&child);
        FindSlabs(child, out);
    }
    if (walkable && !slab.material.empty()) out.push_back(slab);
}

// The faces a slab shows big: its top when it lies down, its two sides when it stands.
float BigFaceArea(const Slab& slab) {
    const float x = slab.size[0], y = slab.size[1], z = slab.size[2];
    if (y <= std::min(x, z)) return x >= kBigFace && z >= kBigFace ? x * z : 0;
    const float along = std::max(x, z);
    return along >= kBigFace && y >= kBigFace ? 2 * along * y : 0;
}

struct ChapterCase {
    const char* scene;
    std::size_t fewestSkinnedSlabs;
};

class SkinCoverage : public ::testing::TestWithParam<ChapterCase> {};

TEST_P(SkinCoverage, EveryBigFaceOfARoomPieceIsLaidWithPanelsOfItsMaterial) {
    std::ifstream in(kContent / "scenes" / (std::string(GetParam().scene) + ".json"));
    const Json scene = Json::parse(in, nullptr, /*allow_exceptions=*/false);
    ASSERT_FALSE(scene.is_discarded());
    std::vector<Slab> slabs;
    for (const Json& root : scene["objects"])
        FindSlabs(root, slabs);

    std::size_t skinned = 0;
    for (const Slab& slab : slabs) {
        SCOPED_TRACE(slab.name + " (" + slab.material + ")");
        float covered = 0;
        for (const Json* skin : slab.skins) {
            const std::string prefab = (*skin)["prefab"].get<std::string>();
            EXPECT_TRUE(prefab == "kit/Skin" + slab.material || prefab == "kit/SkinWall" + slab.material)
                << prefab;
            const float across = (*skin)["scale"][0].get<float>(), up = (*skin)["scale"][1].get<float>();
            EXPECT_LE(across, 1.0f + 1e-3f) << "a panel stretched past its own size";
            EXPECT_LE(up, 1.0f + 1e-3f) << "a panel stretched past its own size";
            covered += across * up * kPanel * kPanel;
        }
        const float face = BigFaceArea(slab);
        if (face == 0) {
            EXPECT_TRUE(slab.skins.empty()) << "a small piece keeps its box alone";
            continue;
        }
        ++skinned;
        EXPECT_NEAR(covered, face, face * kCoverage);
    }
    EXPECT_GE(skinned, GetParam().fewestSkinnedSlabs) << "the floors and walls of the chapter's rooms";
}

std::string SceneName(const ::testing::TestParamInfo<ChapterCase>& info) {
    return std::string(info.param.scene).replace(7, 1, "");
}

INSTANTIATE_TEST_SUITE_P(Chapters, SkinCoverage,
                         ::testing::Values(ChapterCase{"Chapter 1", 40}, ChapterCase{"Chapter 2", 40}),
                         SceneName);

}  // namespace
