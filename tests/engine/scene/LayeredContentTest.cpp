// A small level over shared content: what it holds itself wins, what it lacks comes from the
// shared folder, and what neither holds is reported under the level's own folder.
#include <gtest/gtest.h>

#include <fstream>

#include "FixtureContent.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneInstantiator.h"
#include "tests/support/TempDir.h"

namespace engine::test {
namespace {

// Writes a small level into a temporary folder and reads it through an asset database that looks
// there first and then in the fixture content. The tests place a shared prefab, replace shared
// files with the level's own, and ask for a file that neither folder has. Files are written before
// they are first asked for, and Errors() drains the log, so a check sees what was reported since
// the previous drain.
class LayeredContentTest : public ::testing::Test {
  protected:
    LayeredContentTest() {
        RegisterTestTypes();
        log::SetEchoToStderr(false);
        log::TakeLines();
    }
    // The echo switch belongs to the log and outlives the fixture, so it is turned back on for the
    // tests that follow.
    ~LayeredContentTest() override { log::SetEchoToStderr(true); }

    void Write(const std::filesystem::path& relative, const std::string& text) {
        std::filesystem::create_directories((level.Path() / relative).parent_path());
        std::ofstream(level.Path() / relative) << text;
    }
    static std::string Errors() {
        std::string all;
        for (auto& line : log::TakeLines()) {
            if (line.level == log::Level::Error) all += line.text + "\n";
        }
        return all;
    }

    // Declared first because assets is built from its path; world and assets likewise come before
    // the instantiator that refers to them.
    test_support::TempDir level{"layered-content"};
    World world;
    AssetDb assets{level.Path(), {kContent}};
    SceneInstantiator instantiator{world, assets};
    Scene& scene = world.CreateScene("Level", 0);
};

TEST_F(LayeredContentTest, ALevelPlacesASharedPrefabAndReadsTheSharedAssetsItLacks) {
    Write("scenes/Level.json", R"({"objects": [
        {"prefab": "Crate", "name": "Shared Crate"},
        {"name": "Painted", "components": [{"type": "Widget", "fields": {"palette": "palettes/Warm"}}]}]})");
    ASSERT_TRUE(instantiator.Instantiate(level.Path() / "scenes/Level.json", scene)) << Errors();
    SceneObject* crate = world.FindByPath("/Shared Crate");
    ASSERT_NE(crate, nullptr);
    ASSERT_NE(crate->FindChild("Lid"), nullptr);
    EXPECT_EQ(crate->GetComponent<Widget>()->count, 1);
    const auto& palette = world.FindByPath("/Painted")->GetComponent<Widget>()->palette;
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->tints.at(0).label, "sun");
    EXPECT_EQ(Errors(), "");
}

TEST_F(LayeredContentTest, WhatTheLevelHoldsItselfWinsOverTheShared) {
    Write("prefabs/Crate.json",
          R"({"root": {"name": "Crate", "components": [{"type": "Widget", "fields": {"count": 7}}]}})");
    Write("assets/palettes/Warm.json",
          R"({"type": "Palette", "fields": {"tints": [{"label": "dusk", "color": [0.5, 0, 0.5]}]}})");
    EXPECT_EQ(assets.Resolve("prefabs/Crate.json"), level.Path() / "prefabs/Crate.json");
    EXPECT_EQ(assets.Get<Palette>("palettes/Warm")->tints.at(0).label, "dusk");
    // This test writes no Star of its own, so the lookup falls through to the shared folder.
    EXPECT_EQ(assets.Resolve("assets/sprites/Star.json"), kContent / "assets/sprites/Star.json");
}

TEST_F(LayeredContentTest, WhatNeitherHoldsIsReportedUnderTheLevelsOwnFolder) {
    // A failed lookup still returns a path, the level's own, and the error checked below names
    // that same path.
    EXPECT_EQ(assets.Resolve("assets/palettes/Cold.json"), level.Path() / "assets/palettes/Cold.json");
    EXPECT_FALSE(assets.Get<Palette>("palettes/Cold"));
    EXPECT_NE(Errors().find((level.Path() / "assets/palettes/Cold.json").string()), std::string::npos);
}

}  // namespace
}  // namespace engine::test
