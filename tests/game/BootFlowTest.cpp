// The game's own first scene: the data manager comes up, the loading bar fills over its minimum
// time at a steady frame time, the menu takes over, and F1 boots the game again.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/chapter/SceneLoader.h"
#include "game/data/GameDataManager.h"

namespace {

using game_test::GameRun;
using Korvex::Network::SceneLoader;

std::string ActiveScene(GameRun& run) {
    return run.World().ActiveScene()->Name();
}

struct LoadingCase {
    const char* name;
    float fakeTimeLoad;
    bool present;
    std::vector<std::string> texts;  // every text the percentage label took, in order
    int framesUntilHome;
};

void PrintTo(const LoadingCase& row, std::ostream* out) {
    *out << row.name;
}

std::vector<std::string> Percentages(int step, int last) {
    std::vector<std::string> texts;
    for (int p = step; p <= last; p += step)
        texts.push_back(std::to_string(p) + "%");
    return texts;
}

std::vector<std::string> Then(std::vector<std::string> texts, const std::string& last) {
    texts.push_back(last);
    return texts;
}

// What the loading screen shows at the end of every frame, after the loader's step and
// before any scene change of that frame takes effect.
class LoadingScreenWatch : public engine::FrameSystem {
  public:
    LoadingScreenWatch(engine::Ref<engine::Label> text, engine::Ref<engine::Image> fill)
        : text_(text), fill_(fill), initial_(text->text) {}
    void EndFrame() override {
        const engine::Label* label = text_.Get();
        if (!label || label->text == initial_ || (!texts.empty() && texts.back() == label->text)) return;
        texts.push_back(label->text);
        fills.push_back(fill_->FillAmount());
    }
    std::vector<std::string> texts;
    std::vector<float> fills;

  private:
    engine::Ref<engine::Label> text_;
    engine::Ref<engine::Image> fill_;
    std::string initial_;
};

class LoadingBar : public ::testing::TestWithParam<LoadingCase> {};

TEST_P(LoadingBar, FillsOverTheMinimumTimeThenShowsTheMenu) {
    const LoadingCase& c = GetParam();
    GameRun run(game_test::kGameContent);
    SceneLoader& loader = *run.Find("/Loader").GetComponent<SceneLoader>();
    loader.fakeTimeLoad = c.fakeTimeLoad;
    loader.present = c.present;
    LoadingScreenWatch watch(loader.loadingText, loader.fillImage);
    run.World().AddSystem(watch);

    int frames = 0;
    while (ActiveScene(run) != "Home" && frames < 200) {
        run.Frames(1);
        ++frames;
    }
    run.World().RemoveSystem(watch);

    EXPECT_EQ(watch.texts, c.texts);
    EXPECT_EQ(frames, c.framesUntilHome);
    for (std::size_t i = 0; i + 1 < watch.fills.size(); ++i) {
        EXPECT_NEAR(watch.fills[i], 0.04f * static_cast<float>(i + 1), 1e-4f) << watch.texts[i];
    }
    if (c.present) {
        EXPECT_FLOAT_EQ(watch.fills.back(), 1.0f);
    }
}

// At 50 frames per second: a frame each for the loader's start, remembering the scene and
// beginning the load, then 25 frames of bar; the gate opens in the last of them and the menu
// is in at that frame's end.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadingBar,
    ::testing::Values(LoadingCase{"HalfSecond", 0.5f, true, Then(Percentages(4, 96), "100%"), 28},
                      LoadingCase{"Instant", 0.0f, true, {"100%"}, 3},
                      LoadingCase{"Hidden", 0.5f, false, {}, 28}),
    [](const ::testing::TestParamInfo<LoadingCase>& row) { return std::string(row.param.name); });

TEST(BootFlow, AnUnknownSceneEndsTheLoadQuietly) {
    GameRun run(game_test::kGameContent);
    SceneLoader& loader = *run.Find("/Loader").GetComponent<SceneLoader>();
    loader.fakeTimeLoad = 0;
    bool completed = false;
    loader.LoadScene("No Such Scene", engine::LoadMode::Single, [&] { completed = true; });
    engine::log::TakeLines();
    run.Frames(3);
    EXPECT_FALSE(completed);
    std::vector<std::string> errors = game_test::TakeLog(engine::log::Level::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("No Such Scene"), std::string::npos) << errors[0];
}

TEST(BootFlow, CompletionRunsOnceActivationIsAllowedBeforeTheNewSceneIsActive) {
    GameRun run(game_test::kGameContent);
    SceneLoader& loader = *run.Find("/Loader").GetComponent<SceneLoader>();
    loader.present = false;
    loader.fakeTimeLoad = 0;
    std::string activeAtCompletion;
    loader.LoadScene("Home", engine::LoadMode::Single, [&] { activeAtCompletion = ActiveScene(run); });
    run.Frames(3);
    EXPECT_EQ(activeAtCompletion, "Boot");
    run.Frames(2);
    EXPECT_EQ(ActiveScene(run), "Home");
}

// A scene loaded through the driver while the loading screen is up stays: the menu the loader
// was loading never takes over.
TEST(BootFlow, ALoadDuringTheLoadingScreenSupersedesTheMenusLoad) {
    // Before the loader has begun loading the menu, the frame it begins, and while it waits.
    for (int framesBefore : {1, 2, 10}) {
        SCOPED_TRACE(framesBefore);
        GameRun run(game_test::kGameContent);
        run.Frames(framesBefore);
        ASSERT_EQ(ActiveScene(run), "Boot");
        EXPECT_EQ(run.Drive("load 3")["ok"], true);
        run.Frames(1);
        EXPECT_EQ(ActiveScene(run), "_Game/Scenes/Chapter 1");
        run.Frames(100);
        EXPECT_EQ(ActiveScene(run), "_Game/Scenes/Chapter 1");
    }
}

TEST(BootFlow, F1BootsAgainKeepingTheOneDataManagerAndItsRecords) {
    GameRun run(game_test::kGameContent);
    run.Frames(40);
    ASSERT_EQ(ActiveScene(run), "Home");
    engine::Ref<GameDataManager> manager = GameDataManager::Instance;
    engine::Ref<PlayerData> progress = manager->playerData;
    run.Drive("call /GameDataManager/PlayerData PlayerData Set_CurrentPlayerData 1 2");

    run.Drive("key F1");
    run.Frames(1);
    EXPECT_EQ(ActiveScene(run), "Boot");
    run.Frames(1);
    EXPECT_EQ(GameDataManager::Instance, manager);
    EXPECT_EQ(manager->playerData, progress);
    EXPECT_EQ(run.World().FindAll<GameDataManager>(true).size(), 1u);
    EXPECT_EQ(run.World().FindAll<PlayerData>(true).size(), 1u);
    EXPECT_EQ(progress->currentChapter, 1);

    run.Frames(40);
    EXPECT_EQ(ActiveScene(run), "Home");
    EXPECT_EQ(run.Drive("get /GameDataManager/PlayerData PlayerData currentQuest")["value"], 2);
}

}  // namespace
