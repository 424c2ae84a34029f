// The autopilot plays the shipped chapters from the first scene through the player's controls,
// headless at a fixed frame time, on a store file that outlives each run as a player's does.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "app/autopilot/Autopilot.h"
#include "engine/core/Codec.h"
#include "engine/core/Json.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/runtime/Runtime.h"
#include "game/GameTypes.h"
#include "game/chapter/GameManager.h"
#include "game/monster/Grimble.h"
#include "game/player/MyCharacterController.h"
#include "tests/support/TempDir.h"

namespace {

constexpr float kFrameTime = 1.0f / 30.0f;
constexpr long long kFrameCap = 20 * 60 * 30;  // twenty minutes of game time

struct PlayedRun {
    int exitCode = -1;  // -1: stopped before the autopilot finished
    std::string report;
    int startQuest = -1;  // the quest the chapter began or resumed at
};

class AutopilotTest : public ::testing::Test {
  protected:
    std::unique_ptr<engine::Runtime> Boot(std::uint64_t seed) {
        engine::RuntimeOptions options;
        options.contentDir = CLASPRIG_CONTENT_DIR;
        options.prefsFile = store_;
        options.seed = seed;
        options.registerTypes = game::RegisterGameTypes;
        auto runtime = std::make_unique<engine::Runtime>(options);
        EXPECT_TRUE(runtime->Boot());
        return runtime;
    }

    // Plays `chapter` from the first scene; stops early, as a player closing the game would,
    // once the chapter's current quest reaches `stopAtQuest`.
    PlayedRun Play(int chapter, std::uint64_t seed, int stopAtQuest = -1,
                   const std::function<void(engine::World&)>& everyFrame = {}) {
        auto runtime = Boot(seed);
        std::ostringstream report;
        autopilot::AutopilotOptions options;
        options.chapter = chapter;
        options.seed = seed;
        PlayedRun run;
        {
            autopilot::Autopilot pilot(*runtime, options, report);
            for (long long frame = 0; !pilot.Finished() && frame < kFrameCap; ++frame) {
                pilot.Tick();
                runtime->Step(kFrameTime);
                if (everyFrame) everyFrame(runtime->GetWorld());
                auto* game = runtime->GetWorld().FindFirst<GameManager>();
                if (!game) continue;
                if (run.startQuest < 0) run.startQuest = game->CurrentQuest();
                if (stopAtQuest >= 0 && game->CurrentQuest() == stopAtQuest) break;
            }
            if (pilot.Finished()) run.exitCode = pilot.ExitCode();
        }
        run.report = report.str();
        return run;
    }

    engine::Json StoredProgress() {
        auto runtime = Boot(0);
        auto entry = runtime->Prefs().Get("PlayerData");
        if (!entry) return {};
        return engine::Json::parse(entry->text, nullptr, false);
    }

    // The test's store file, in a folder that goes with its write-ahead log when the test ends.
    test_support::TempDir folder_{"autopilot"};
    std::filesystem::path store_ = folder_ / "store.sqlite3";
};

int QuestLines(const std::string& report) {
    int lines = 0;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);)
        lines += line.starts_with("Quest ") ? 1 : 0;
    return lines;
}

class BothChapters : public AutopilotTest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(BothChapters, FinishChapterOneThenChapterTwoOnTheSameStore) {
    PlayedRun first = Play(1, GetParam());
    ASSERT_EQ(first.exitCode, 0) << first.report;
    EXPECT_EQ(QuestLines(first.report), 13) << first.report;
    EXPECT_NE(first.report.find("Quest 12 \""), std::string::npos) << first.report;

    PlayedRun second = Play(2, GetParam());
    ASSERT_EQ(second.exitCode, 0) << second.report;
    EXPECT_EQ(QuestLines(second.report), 14) << second.report;
    EXPECT_NE(second.report.find("Quest 13 \""), std::string::npos) << second.report;

    engine::Json progress = StoredProgress();
    EXPECT_EQ(progress["chapCleared"], engine::Json::parse("[0, 1]")) << progress.dump();
}

INSTANTIATE_TEST_SUITE_P(Seeds, BothChapters, ::testing::Values(7u, 20261224u));

TEST_F(AutopilotTest, ChapterTwoOnAFreshStoreIsLocked) {
    PlayedRun run = Play(2, 1);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.report.find("Chapter 2 is still locked"), std::string::npos) << run.report;
    EXPECT_EQ(run.startQuest, -1) << "no chapter scene was loaded";
}

// A run left at a quest picked at random resumes there in the next run and finishes.
TEST_F(AutopilotTest, RunStoppedAtARandomQuestResumesThereAndFinishes) {
    std::mt19937 random(20261224u);
    for (int chapter : {1, 2}) {
        const int quests = chapter == 1 ? 13 : 14;
        const int stopAt = std::uniform_int_distribution<int>(1, quests - 1)(random);
        PlayedRun stopped = Play(chapter, 3, stopAt);
        ASSERT_EQ(stopped.exitCode, -1) << stopped.report;

        PlayedRun resumed = Play(chapter, 4);
        EXPECT_EQ(resumed.startQuest, stopAt) << "chapter " << chapter;
        ASSERT_EQ(resumed.exitCode, 0) << resumed.report;
        EXPECT_EQ(QuestLines(resumed.report), quests - stopAt) << resumed.report;
        EXPECT_TRUE(resumed.report.starts_with("Chapter " + std::to_string(chapter) + ": playing\nQuest " +
                                               std::to_string(stopAt) + " \""))
            << resumed.report;
    }
}

// A chase made unwinnable until the monster has caught the player once (the player rooted to the
// spot, so the monster's grace and head start do not save it; a player slowed to a crawl is shoved
// along by the monster instead of caught), then easy (the monster slowed): the autopilot
// watches the video, gets up at the quest's start with the chase staged again, and finishes the chapter.
struct Chase {
    int chapter;
    int quest;
    const char* monster;
};

class CaughtInAChase : public AutopilotTest, public ::testing::WithParamInterface<Chase> {};

TEST_P(CaughtInAChase, ItRevivesThroughTheVideoAndFinishes) {
    const Chase chase = GetParam();
    if (chase.chapter == 2) {
        ASSERT_EQ(Play(1, 5).exitCode, 0) << "chapter 2 opens once chapter 1 is won";
    }
    PlayedRun reachTheChase = Play(chase.chapter, 5, chase.quest);
    ASSERT_EQ(reachTheChase.exitCode, -1) << reachTheChase.report;

    bool caught = false;
    PlayedRun run = Play(chase.chapter, 5, -1, [&](engine::World& world) {
        engine::SceneObject* object = world.FindByPath(chase.monster);
        auto* monster = object ? object->GetComponent<Grimble>() : nullptr;
        auto* game = world.FindFirst<GameManager>();
        auto* walker = world.FindFirst<MyCharacterController>();
        if (!monster || !game || !monster->agent || !walker) return;
        const bool inTheChase = game->CurrentQuest() == chase.quest;
        caught = caught || (inTheChase && world.GetTime().timeScale == 0);
        walker->MaxStableMoveSpeed = inTheChase && !caught ? 0.0f : 10.0f;
        walker->MaxAirMoveSpeed = walker->MaxStableMoveSpeed;
        if (inTheChase && caught) monster->agent->speed = 4.0f;
    });
    EXPECT_TRUE(caught);
    ASSERT_EQ(run.exitCode, 0) << run.report;
    EXPECT_NE(run.report.find("caught during quest " + std::to_string(chase.quest) +
                              ": watching the video to get up again"),
              std::string::npos)
        << run.report;
    EXPECT_NE(run.report.find("win panel reached (1 revives)"), std::string::npos) << run.report;
}

INSTANTIATE_TEST_SUITE_P(Chases, CaughtInAChase,
                         ::testing::Values(Chase{1, 12, "/Grimble"}, Chase{2, 7, "/Grimble"},
                                           Chase{2, 12, "/Bramble"}),
                         [](const ::testing::TestParamInfo<Chase>& chase) {
                             return "Chapter" + std::to_string(chase.param.chapter) + "Quest" +
                                    std::to_string(chase.param.quest);
                         });

}  // namespace
