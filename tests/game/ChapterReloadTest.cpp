// `--watch` on a chapter: an edit of the chapter's scene file reloads it on the quest the player
// had reached, with the player where they stood, on a temporary copy of the fixture content.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GameTestSupport.h"
#include "engine/scene/SceneReloader.h"
#include "game/chapter/GameManager.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using game_test::GameRun;
using game_test::ProgressText;

TEST(ChapterReload, AnEditedChapterResumesOnTheCurrentQuestWithThePlayerWhereTheyStood) {
    const test_support::TempDir content("chapter-watch");
    fs::copy(game_test::kFixtureContent, content.Path(), fs::copy_options::recursive);
    GameRun run(content.Path(), {{"PlayerData", ProgressText(2, 3, {0, 1})}});
    run.Load("_Game/Scenes/Chapter 3");
    engine::SceneReloader reloader(run.World(), run.Runtime().Scenes());
    run.Frames(50);

    run.Drive("call /Quests/Quest 3 ScriptedQuest Finish");
    run.Frames(1);
    ASSERT_EQ(GameManager::Instance->CurrentQuest(), 4);
    run.Find("/Player").SetPosition({-5, 0, -5});
    run.Find("/Player").SetEulerAngles({0, 30, 0});
    const engine::Ref<GameManager> before = GameManager::Instance;

    // The edit: the same level saved again.
    const fs::path file = content / "scenes" / "Chapter 3.json";
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    std::ofstream(file) << text.str();
    fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(1));
    run.Frames(50);

    EXPECT_FALSE(before) << "the chapter was not reloaded";
    ASSERT_TRUE(GameManager::Instance);
    EXPECT_EQ(GameManager::Instance->CurrentQuest(), 4);
    const engine::SceneObject& player = run.Find("/Player");
    EXPECT_NEAR(player.Position().x, -5.0f, 1e-3f);
    EXPECT_NEAR(player.Position().z, -5.0f, 1e-3f);
    EXPECT_NEAR(player.EulerAngles().y, 30.0f, 1e-3f);
}

}  // namespace
