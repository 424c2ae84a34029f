// Scene and prefab files: what a good file builds, and what each kind of fault reports.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "FixtureContent.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneInstantiator.h"
#include "tests/support/TempDir.h"

namespace engine::test {
namespace {

// Builds scenes and prefabs from fixture files, inline text and JSON made in memory, then checks
// the resulting objects or the errors logged. Inline text goes through Build and then Activate,
// the two steps that Instantiate covers in one call for a file; some limit tests stop after Build,
// since they only ask whether it succeeds. A refused build has to leave the scene without roots,
// which lets several bad inputs share one scene. The log is shared state: Errors() empties it, so
// its result is kept in a string when more than one check needs it.
class SceneInstantiatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTestTypes();
        // Drops lines left by earlier tests, which would otherwise show up in the first Errors()
        // of this one.
        log::TakeLines();
    }
    World world;
    AssetDb assets{kContent};
    SceneInstantiator instantiator{world, assets};
    Scene& scene = world.CreateScene("Test", 0);

    // Returns false when Build gives back no roots, and then activates nothing, so components of a
    // faulty scene do not get their creation call. The name "inline.json" stands in for a file
    // path in the errors.
    bool LoadText(const std::string& text) {
        Json doc = Json::parse(text);
        auto roots = instantiator.Build(doc, "inline.json", scene);
        if (roots) instantiator.Activate(*roots);
        return roots.has_value();
    }
    // Lines below error level are taken from the log too and dropped, so a second call straight
    // after the first returns an empty string.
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
    // The file names references by path; after the build they must point at the very objects and
    // components that the world finds there, not at copies.
    EXPECT_EQ(w->target.Get(), world.FindByPath("/Root/Child"));
    EXPECT_EQ(w->partner.Get(), world.FindByPath("/Other")->GetComponent<Widget>());
    ASSERT_TRUE(w->palette);
    EXPECT_EQ(w->palette->tints.at(0).label, "sun");
    EXPECT_EQ(w->created, 1);

    SceneObject* child = world.FindByPath("/Root/Child");
    EXPECT_FALSE(child->ActiveSelf());
    // The count stays at 0 although the object is fully built, because creation waits for
    // activation. The active root above has already reached 1.
    EXPECT_EQ(child->GetComponent<Widget>()->created, 0)
        << "an inactive object is created when first activated";
    EXPECT_FALSE(world.FindByPath("/Other")->GetComponent<Widget>()->Enabled());

    // Prefab instances: renamed, moved, overridden, with references inside each instance.
    SceneObject* crateA = world.FindByPath("/Crate A");
    SceneObject* crateB = world.FindByPath("/Crate B");
    ASSERT_TRUE(crateA && crateB);
    EXPECT_EQ(crateA->Position(), Vec3(5, 0, 0));
    // The override belongs to one instance: Crate A's lid gets 42, while Crate B's lid, from the
    // same prefab, stays at 0.
    EXPECT_EQ(crateA->FindChild("Lid")->GetComponent<Widget>()->count, 42);
    EXPECT_EQ(crateB->FindChild("Lid")->GetComponent<Widget>()->count, 0);
    // Both instances come from one prefab with the same reference in it, so each must resolve it
    // within its own copy. Resolving from the world's roots or from the first crate would give
    // both the same lid.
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
        // Pieces that must all occur somewhere in the errors. They pin the place and the cause of
        // the fault without fixing the whole wording.
        std::vector<const char*> mentions;
    };
    // The number cases separate two limits. 1e20 fits a 32-bit float but lies outside the 1000000
    // m world, while 1e39 is above the largest float, about 3.4e38, and gets the "finite 32-bit"
    // message. A scale of -3e38 is still a finite float and is refused all the same. Gauge's level
    // takes 0 to 255, so 300 is reported with that range instead of being wrapped or cut.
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
        {"self-containing prefab",
         R"({"objects":[{"prefab":"Loop"}]})",
         {"prefab \"Loop\" contains itself (Loop > Loop)"}},
        {"prefab holding itself three times",
         R"({"objects":[{"prefab":"Thrice"}]})",
         {"under /Thrice: prefab \"Thrice\" contains itself (Thrice > Thrice)"}},
        {"component without a type",
         R"({"objects":[{"name":"A","components":[{"fields":{"count":1}}]}]})",
         {"/A", "needs a \"type\""}},
        {"component that is not an object",
         R"({"objects":[{"name":"A","components":[7]}]})",
         {"needs a \"type\""}},
        {"position out of the world",
         R"({"objects":[{"name":"A","position":[1e20,0,0]}]})",
         {"inline.json", "object /A: position", "[1e+20,0,0] does not fit", "within 1000000 m"}},
        {"position beyond a float",
         R"({"objects":[{"name":"A","children":[{"name":"B","position":[0,1e39,0]}]}]})",
         {"object /A/B: position", "finite 32-bit"}},
        {"scale out of the world", R"({"objects":[{"name":"A","scale":[1,1,-3e38]}]})", {"object /A: scale"}},
        {"field that does not fit",
         R"({"objects":[{"name":"A","components":[{"type":"Gauge","fields":{"level":300}}]}]})",
         {"object /A: component Gauge", "field \"level\"", "300 does not fit: expected 0 to 255"}},
        {"vector field out of the world",
         R"({"objects":[{"name":"A","components":[{"type":"Gauge","fields":{"point":[0,0,1e20]}}]}]})",
         {"field \"point\"", "within"}},
        {"override of a missing object",
         R"({"objects":[{"prefab":"Crate","overrides":{"Hinge":{"Widget":{}}}}]})",
         {"override of \"Hinge\""}},
        {"object without a name", R"({"objects":[{"components":[]}]})", {"needs a \"name\""}},
        {"bad layer", R"({"objects":[{"name":"A","layer":40}]})", {"layer"}},
        {"bad position", R"({"objects":[{"name":"A","position":[1,2]}]})", {"position", "[x, y, z]"}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(LoadText(c.text)) << c.name;
        // Taken once per case: this also empties the log, so a message from one case cannot
        // satisfy the next.
        std::string errors = Errors();
        for (const char* m : c.mentions)
            EXPECT_NE(errors.find(m), std::string::npos) << c.name << ": " << errors;
        // Checked inside the loop because all cases load into the same scene; a leftover root
        // would blur the cases after it.
        EXPECT_TRUE(scene.Roots().empty()) << c.name << ": nothing of a broken file stays";
    }
}

// Thrice holds itself three times, so going one level deeper before refusing would give nine
// reports instead of three, and each further level would triple them again.
TEST_F(SceneInstantiatorTest, APrefabInsideItselfIsRefusedAtTheFirstHit) {
    EXPECT_FALSE(LoadText(R"({"objects":[{"prefab":"Thrice"}]})"));
    std::string errors = Errors();
    std::size_t hits = 0;
    // The search resumes one character past the last hit; starting at the hit itself would find it
    // again without end.
    for (std::size_t at = errors.find("contains itself"); at != std::string::npos;
         at = errors.find("contains itself", at + 1))
        ++hits;
    EXPECT_EQ(hits, 3u) << "one for each of its three children, none deeper: " << errors;
    EXPECT_TRUE(scene.Roots().empty());
    // The run-time entry point meets the same fault and answers with null instead of a half-built
    // object.
    EXPECT_EQ(instantiator.InstantiatePrefab("Thrice"), nullptr);
}

TEST_F(SceneInstantiatorTest, OneFileBuildsAtMostAHundredThousandObjects) {
    Json doc = Json::object();
    doc["objects"] = Json::array();
    // Indexes 0 to 100000 make 100001 objects, one more than the limit.
    for (int i = 0; i < 100001; ++i)
        doc["objects"].push_back(Json{{"name", "O"}});
    EXPECT_FALSE(instantiator.Build(doc, "many.json", scene).has_value());
    std::string errors = Errors();
    EXPECT_NE(errors.find("many.json: more than 100000 objects in one file"), std::string::npos) << errors;
    EXPECT_TRUE(scene.Roots().empty());

    // Removing the last entry leaves exactly 100000. The refused build left nothing in the scene,
    // so the same document can be built again at the boundary.
    doc["objects"].erase(doc["objects"].size() - 1);
    EXPECT_TRUE(instantiator.Build(doc, "just.json", scene).has_value()) << "exactly 100000 is allowed";
}

// Both files nest tens of thousands of levels deep, one through child objects and one through a
// field's value. A reader that recursed once per level could exhaust the stack, so the refusal has
// to come while the text is read, at 200 levels.
TEST_F(SceneInstantiatorTest, DeepNestingIsRefusedByNameWithoutRecursingIntoIt) {
    std::string children;
    // Each round opens an object and an array, so 30000 rounds give about 60000 levels. The second
    // loop closes them in the reverse order.
    for (int i = 0; i < 30000; ++i)
        children += R"({"name":"N","children":[)";
    children += R"({"name":"Leaf"})";
    for (int i = 0; i < 30000; ++i)
        children += "]}";
    std::string deepValue(60000, '[');
    deepValue += std::string(60000, ']');
    const std::pair<const char*, std::string> files[] = {
        {"children", R"({"objects":[)" + children + "]}"},
        {"field", R"({"objects":[{"name":"A","components":[{"type":"Widget","fields":{"count":)" + deepValue +
                      "}}]}]}"},
    };
    const test_support::TempDir dir("deep-scene");
    for (const auto& [name, text] : files) {
        const std::filesystem::path file = dir / (std::string(name) + ".json");
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before Instantiate opens the file.
        std::ofstream(file) << text;
        EXPECT_FALSE(instantiator.Instantiate(file, scene)) << name;
        std::string errors = Errors();
        EXPECT_NE(
            errors.find(file.string() + ": not valid JSON: arrays and objects nest deeper than 200 levels"),
            std::string::npos)
            << name << ": " << errors.substr(0, 300);
        // The texts run to more than 100000 characters, so this bound fails if the message carries
        // the offending value along.
        EXPECT_LT(errors.size(), 400u) << name << ": the value is not quoted whole";
    }
}

// The chain goes straight to Build as JSON in memory. With 129 objects it already nests 259 arrays
// and objects, counting the outer two, which is more than the 200 levels a file may have; read
// from disk it would meet that limit instead of this one.
TEST_F(SceneInstantiatorTest, ObjectsNestAtMost128LevelsBelowARoot) {
    // A chain of `objects` objects, each the only child of the one before.
    auto chain = [](int objects) {
        Json object = Json{{"name", "Leaf"}};
        // Starts at 1 because the leaf is already the first object: chain(1) is a lone root, and
        // chain(129) is a root with 128 levels below it.
        for (int i = 1; i < objects; ++i)
            object = Json{{"name", "N"}, {"children", Json::array({std::move(object)})}};
        return Json{{"objects", Json::array({std::move(object)})}};
    };
    EXPECT_TRUE(instantiator.Build(chain(129), "deepest.json", scene).has_value()) << Errors();
    // One object more puts the leaf 129 levels below the root, the first depth that is refused.
    EXPECT_FALSE(instantiator.Build(chain(130), "deeper.json", scene).has_value());
    std::string errors = Errors();
    // The path in this message has well over a hundred parts, so only its start is compared, and a
    // failure prints just 300 characters.
    EXPECT_NE(errors.find("deeper.json: object /N/N/N/"), std::string::npos) << errors.substr(0, 300);
    EXPECT_NE(errors.find(": objects nest deeper than 128 levels"), std::string::npos)
        << errors.substr(0, 300);
    EXPECT_FALSE(instantiator.Build(chain(30000), "far.json", scene).has_value())
        << "and does not recurse into it";
}

TEST_F(SceneInstantiatorTest, ADeepValueBuiltInMemoryIsQuotedByItsStart) {
    Json deep = 1;
    // Each round moves the value into a new one-item array, so no round copies the chain beneath
    // it.
    for (int i = 0; i < 60000; ++i)
        deep = Json::array({std::move(deep)});
    Json doc = Json::parse(R"({"objects":[{"name":"A","components":[{"type":"Widget","fields":{}}]}]})");
    // Put in after parsing, so the value does not pass through the text reader and its depth
    // limit; the type check of the field has to deal with it.
    doc["objects"][0]["components"][0]["fields"]["count"] = std::move(deep);
    EXPECT_FALSE(instantiator.Build(doc, "deep.json", scene).has_value());
    std::string errors = Errors();
    // The 60000 brackets must be cut off after the first few, as the length check below confirms.
    EXPECT_NE(errors.find("field \"count\": expected an integer, got [[[[[["), std::string::npos) << errors;
    EXPECT_LT(errors.size(), 400u);
}

// The file changes on disk between the first two loads, so the name of the root shows whether the
// second came from the kept document or from a new read.
TEST_F(SceneInstantiatorTest, ASceneReadOnceIsInstancedAgainFromWhatWasReadUntilTheFilesAreForgotten) {
    const test_support::TempDir dir("kept-scene");
    const std::filesystem::path file = dir / "Level.json";
    std::ofstream(file) << R"({"objects": [{"name": "First"}]})";
    ASSERT_TRUE(instantiator.Instantiate(file, scene)) << Errors();
    std::ofstream(file) << R"({"objects": [{"name": "Second"}]})";
    // A scene of its own, so that its only root is the one from the second load and front() is
    // unambiguous.
    Scene& again = world.CreateScene("Again", 1);
    ASSERT_TRUE(instantiator.Instantiate(file, again)) << Errors();
    EXPECT_EQ(again.Roots().size(), 1u);
    EXPECT_EQ(again.Roots().front()->Name(), "First");

    // Drops the kept documents; the next Instantiate goes to the disk and sees "Second".
    instantiator.ForgetFiles();
    Scene& reloaded = world.CreateScene("Reloaded", 2);
    ASSERT_TRUE(instantiator.Instantiate(file, reloaded)) << Errors();
    EXPECT_EQ(reloaded.Roots().front()->Name(), "Second");
}

// Were a failed read kept like a good one, correcting the file would change nothing until
// ForgetFiles. No such call is made here.
TEST_F(SceneInstantiatorTest, AFileThatFailedIsReadAgainOnTheNextTry) {
    const test_support::TempDir dir("fixed-scene");
    const std::filesystem::path file = dir / "Level.json";
    // The text breaks off in the middle of an object, so parsing fails before anything is built.
    std::ofstream(file) << R"({"objects": [{"name": )";
    EXPECT_FALSE(instantiator.Instantiate(file, scene));
    EXPECT_NE(Errors().find("not valid JSON"), std::string::npos);
    std::ofstream(file) << R"({"objects": [{"name": "Fixed"}]})";
    ASSERT_TRUE(instantiator.Instantiate(file, scene)) << Errors();
    EXPECT_NE(world.FindByPath("/Fixed"), nullptr);
}

TEST_F(SceneInstantiatorTest, AFolderOrAPipeInPlaceOfAFileIsRefusedByName) {
    const test_support::TempDir dir("not-files");
    std::filesystem::create_directories(dir / "Folder.json");
    // Opening a pipe for reading normally blocks until some process opens it for writing, and none
    // does here. The kind of file must therefore be checked before a plain open, or the test would
    // hang.
    ASSERT_EQ(mkfifo((dir / "Pipe.json").c_str(), 0600), 0);
    EXPECT_FALSE(instantiator.Instantiate(dir / "Folder.json", scene));
    EXPECT_NE(Errors().find("Scene file " + (dir / "Folder.json").string() +
                            " cannot be read: it is a directory, not a file"),
              std::string::npos);
    EXPECT_FALSE(instantiator.Instantiate(dir / "Pipe.json", scene)) << "and does not wait for a writer";
    EXPECT_NE(Errors().find((dir / "Pipe.json").string() + " cannot be read: it is a pipe, not a file"),
              std::string::npos);

    // A prefab is found through the asset database rather than by a path from the caller, so this
    // database is rooted in the temporary folder to reach a pipe under prefabs.
    AssetDb pipedAssets{dir.Path()};
    std::filesystem::create_directories(dir / "prefabs");
    ASSERT_EQ(mkfifo((dir / "prefabs/Piped.json").c_str(), 0600), 0);
    SceneInstantiator pipedInstantiator{world, pipedAssets};
    EXPECT_EQ(pipedInstantiator.InstantiatePrefab("Piped"), nullptr);
    EXPECT_NE(Errors().find("prefabs/Piped.json cannot be read: it is a pipe"), std::string::npos);
}

TEST_F(SceneInstantiatorTest, UnreadableFilesAreReportedByName) {
    const test_support::TempDir dir("bad-scene");
    const std::filesystem::path bad = dir / "Bad.json";
    std::ofstream(bad) << "{\"objects\": [ {\"name\": ";
    EXPECT_FALSE(instantiator.Instantiate(bad, scene));
    // This drains the parse error, so the next check can only be met by the report about the
    // missing file.
    EXPECT_NE(Errors().find("not valid JSON"), std::string::npos);
    EXPECT_FALSE(instantiator.Instantiate(kContent / "scenes/Missing.json", scene));
    EXPECT_NE(Errors().find("cannot be read"), std::string::npos);
}

TEST_F(SceneInstantiatorTest, PrefabAtRunTimeIsBuiltAndActivatedAtOnce) {
    SceneObject* crate = instantiator.InstantiatePrefab("Crate");
    ASSERT_NE(crate, nullptr);
    // No Activate call is needed after InstantiatePrefab: the component has been created once by
    // the time the object is returned.
    EXPECT_EQ(crate->GetComponent<Widget>()->created, 1);
    EXPECT_EQ(crate->GetComponent<Widget>()->target.Get(), crate->FindChild("Lid"));
    EXPECT_EQ(instantiator.InstantiatePrefab("Ghost"), nullptr);
    EXPECT_NE(Errors().find("Ghost"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
