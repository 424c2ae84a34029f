// Scene and prefab files: what a good file builds, and what each kind of fault reports.
#include <gtest/gtest.h>

#include <fstream>

#include "TestTypes.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneInstantiator.h"

namespace engine::test {
namespace {

const std::filesystem::path kContent = std::filesystem::path(CLASPRIG_FIXTURES_DIR) / "content";

class SceneInstantiatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTestTypes();
        log::TakeLines();
    }
    World world;
    AssetDb assets{kContent};
    SceneInstantiator instantiator{world, assets};
    Scene& scene = world.CreateScene("Test", 0);

    bool LoadText(const std::string& text) {
        Json doc = Json::parse(text);
        auto roots = instantiator.Build(doc, "inline.json", scene);
        if (roots) instantiator.Activate(*roots);
        return roots.has_value();
    }
    static std::string Errors() {
        std::string all;
        for (auto& line : log::TakeLines()) {
            if (line.level == log::Level::Error) all += line.text + "\n";
        }
        return all;
    }
};

TEST_F(SceneInstantiatorTest, GoodSceneBuildsObjectsFieldsReferencesAndPrefabs) {
    ASSERT_TRUE(instantiator.Instantiate(kContent / "scenes/Good.json", scene)) << Errors();
    SceneObject* root = world.FindByPath("/Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Tag(), "Player");
    EXPECT_EQ(root->Layer(), 3);
    EXPECT_EQ(root->Position(), Vec3(1, 2, 3));
    EXPECT_NEAR(root->EulerAngles().y, 90, 1e-3);

    auto* w = root->GetComponent<Widget>();
    EXPECT_EQ(w->count, 5);
    EXPECT_FLOAT_EQ(w->speed, 2.5f);
    EXPECT_TRUE(w->flag);
    EXPECT_EQ(w->title, "root");
    EXPECT_EQ(w->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(w->target.Get(), world.FindByPath("/Root/Child"));
    EXPECT_EQ(w->partner.Get(), world.FindByPath("/Other")->GetComponent<Widget>());
    ASSERT_TRUE(w->palette);
    EXPECT_EQ(w->palette->tints.at(0).label, "sun");
    EXPECT_EQ(w->created, 1);

    SceneObject* child = world.FindByPath("/Root/Child");
    EXPECT_FALSE(child->ActiveSelf());
    EXPECT_EQ(child->GetComponent<Widget>()->created, 0)
        << "an inactive object is created when first activated";
    EXPECT_FALSE(world.FindByPath("/Other")->GetComponent<Widget>()->Enabled());

    // Prefab instances: renamed, moved, overridden, with references inside each instance.
    SceneObject* crateA = world.FindByPath("/Crate A");
    SceneObject* crateB = world.FindByPath("/Crate B");
    ASSERT_TRUE(crateA && crateB);
    EXPECT_EQ(crateA->Position(), Vec3(5, 0, 0));
    EXPECT_EQ(crateA->FindChild("Lid")->GetComponent<Widget>()->count, 42);
    EXPECT_EQ(crateB->FindChild("Lid")->GetComponent<Widget>()->count, 0);
    EXPECT_EQ(crateA->GetComponent<Widget>()->target.Get(), crateA->FindChild("Lid"));
    EXPECT_EQ(crateB->GetComponent<Widget>()->target.Get(), crateB->FindChild("Lid"));
    EXPECT_EQ(crateB->FindChild("Lid")->GetComponent<Widget>()->partner.Get(),
              crateB->GetComponent<Widget>());
    EXPECT_EQ(Errors(), "");
}

TEST_F(SceneInstantiatorTest, EveryFaultIsNamedAndNothingIsLoaded) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<const char*> mentions;
    };
    const Case cases[] = {
        {"unknown component",
         R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
         {"inline.json", "/A", "unknown component type \"Nope\""}},
        {"unknown field",
         R"({"objects":[{"name":"A","components":[{"type":"Widget","fields":{"colour":1}}]}]})",
         {"/A", "Widget", "unknown field \"colour\""}},
        {"wrong type",
         R"({"objects":[{"name":"A","components":[{"type":"Widget","fields":{"count":"many"}}]}]})",
         {"/A", "field \"count\"", "expected an integer"}},
        {"wrong list item",
         R"({"objects":[{"name":"A","components":[{"type":"Widget","fields":{"numbers":[1,"x"]}}]}]})",
         {"field \"numbers\"", "item 1"}},
        {"dangling reference",
         R"({"objects":[{"name":"A","components":[{"type":"Widget","fields":{"target":"/B"}}]}]})",
         {"/A", "field \"target\"", "no object at \"/B\""}},
        {"reference without the component",
         R"({"objects":[{"name":"A","components":[{"type":"Widget","fields":{"partner":"/B"}}]},{"name":"B"}]})",
         {"field \"partner\"", "has no Widget"}},
        {"missing asset",
         R"({"objects":[{"name":"A","components":[{"type":"Widget","fields":{"palette":"none"}}]}]})",
         {"field \"palette\"", "no Palette asset named \"none\""}},
        {"broken asset",
         R"({"objects":[{"name":"A","components":[{"type":"Widget","fields":{"palette":"palettes/Wrong"}}]}]})",
         {"palettes/Wrong"}},
        {"missing prefab", R"({"objects":[{"prefab":"Ghost"}]})", {"no prefab \"Ghost\""}},
        {"self-containing prefab", R"({"objects":[{"prefab":"Loop"}]})", {"nests too deep"}},
        {"override of a missing object",
         R"({"objects":[{"prefab":"Crate","overrides":{"Hinge":{"Widget":{}}}}]})",
         {"override of \"Hinge\""}},
        {"object without a name", R"({"objects":[{"components":[]}]})", {"needs a \"name\""}},
        {"bad layer", R"({"objects":[{"name":"A","layer":40}]})", {"layer"}},
        {"bad position", R"({"objects":[{"name":"A","position":[1,2]}]})", {"position", "[x, y, z]"}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(LoadText(c.text)) << c.name;
        std::string errors = Errors();
        for (const char* m : c.mentions)
            EXPECT_NE(errors.find(m), std::string::npos) << c.name << ": " << errors;
        EXPECT_TRUE(scene.Roots().empty()) << c.name << ": nothing of a broken file stays";
    }
}

TEST_F(SceneInstantiatorTest, UnreadableFilesAreReportedByName) {
    std::filesystem::path bad = std::filesystem::temp_directory_path() / "clasprig-bad-scene.json";
    std::ofstream(bad) << "{\"objects\": [ {\"name\": ";
    EXPECT_FALSE(instantiator.Instantiate(bad, scene));
    EXPECT_NE(Errors().find("not valid JSON"), std::string::npos);
    EXPECT_FALSE(instantiator.Instantiate(kContent / "scenes/Missing.json", scene));
    EXPECT_NE(Errors().find("cannot be read"), std::string::npos);
    std::filesystem::remove(bad);
}

TEST_F(SceneInstantiatorTest, PrefabAtRunTimeIsBuiltAndActivatedAtOnce) {
    SceneObject* crate = instantiator.InstantiatePrefab("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetComponent<Widget>()->created, 1);
    EXPECT_EQ(crate->GetComponent<Widget>()->target.Get(), crate->FindChild("Lid"));
    EXPECT_EQ(instantiator.InstantiatePrefab("Ghost"), nullptr);
    EXPECT_NE(Errors().find("Ghost"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
