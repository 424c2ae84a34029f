// The chapter flow over the fixture chapter (chapter index 1, five quests: scripted, fight,
// scripted, scripted, scripted), driven headless through the runtime and the driver.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/physics/KinematicMotor.h"
#include "game/chapter/GameManager.h"
#include "game/data/GameDataManager.h"
#include "game/quests/FightQuest.h"
#include "game/ui/ingame/IngamePanelManager.h"

namespace {

using game_test::GameRun;
using game_test::ProgressText;
using game_test::StoreWrites;

// Quest indices run from 0 to 4; a current quest equal to this count means the chapter is
// finished.
constexpr int kQuestCount = 5;
const std::string kChapter = "_Game/Scenes/Chapter 2";          // chapter index 1, plain chapter script
const std::string kRecordedChapter = "_Game/Scenes/Chapter 3";  // chapter index 2, recording script

std::string QuestPath(int quest) {
    return "/Quests/Quest " + std::to_string(quest);
}

// Completes the current quest the way play would: a scripted quest through its own step, the
// fight quest (which nothing of its own completes) through the chapter flow directly.
void FinishCurrentQuest(GameRun& run) {
    const int quest = GameManager::Instance->CurrentQuest();
    if (run.Find(QuestPath(quest)).GetComponent<game_test::ScriptedQuest>()) {
        run.Drive("call " + QuestPath(quest) + " ScriptedQuest Finish");
    } else {
        run.Drive("call /GameManager GameManager NextQuestSetUp");
    }
}

// One saved state and what playing the chapter from it should do. The outer list of writes has an
// entry for each finished quest, empty when nothing is written; the inner one keeps the texts in
// order.
struct ProgressCase {
    const char* situation;
    std::string stored;
    int startQuest;
    int currentChapter;
    // The texts written for each finished quest from the start quest on; the last entry is
    // the finish of the chapter.
    std::vector<std::vector<std::string>> writes;
};

void PrintTo(const ProgressCase& row, std::ostream* out) {
    *out << row.situation;
}

// Each row boots its own game from its stored text and plays the chapter to the end.
class ProgressWriting : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressWriting, StartsWhereItShouldAndWritesWhatItShould) {
    const ProgressCase& c = GetParam();
    GameRun run(game_test::kFixtureContent, {{"PlayerData", c.stored}});
    // Attached before the chapter loads, so that a write made while starting it would be caught
    // too.
    StoreWrites writes(run.World(), run.Runtime().Prefs());
    run.Load(kChapter);

    EXPECT_EQ(GameManager::Instance->CurrentQuest(), c.startQuest);
    EXPECT_EQ(GameManager::Instance->CurrentChapter(), c.currentChapter);
    EXPECT_TRUE(writes.Take().empty()) << "starting a chapter writes nothing";

    std::vector<std::vector<std::string>> seen;
    // Finishing quest 4 takes the current quest to 5, so a start at 2 gives three rounds and a
    // start at 0 gives five.
    for (int quest = c.startQuest; quest < kQuestCount; ++quest) {
        FinishCurrentQuest(run);
        std::vector<std::string> texts;
        for (const StoreWrites::Write& write : writes.Take()) {
            EXPECT_EQ(write.key, "PlayerData");
            texts.push_back(write.text);
        }
        // Pushed even when empty, so a silent quest still takes its place in the comparison.
        seen.push_back(texts);
        // The frame runs after the writes were taken, so a late write counts against the next
        // quest, or after the last one against the check that a finished chapter writes nothing.
        run.Frames(1);
    }
    EXPECT_EQ(seen, c.writes);
    EXPECT_EQ(GameManager::Instance->CurrentQuest(), kQuestCount);
    EXPECT_TRUE(run.Find("/Panels/Win").ActiveSelf());

    // Once finished, a repeated call writes nothing and stays at the end.
    run.Drive("call /GameManager GameManager NextQuestSetUp");
    EXPECT_TRUE(writes.Take().empty());
    EXPECT_EQ(GameManager::Instance->CurrentQuest(), kQuestCount);
    EXPECT_TRUE(run.Drive("get /GameManager GameManager isCleared")["value"].get<bool>());
}

// The arguments of ProgressText are the saved chapter, the saved quest and the list that finishing
// a chapter adds to. In NormalPlay the last quest writes three texts: quest 5, then chapter 1
// added to the list, then chapter 2 at quest 0. Replay has a later chapter saved and 1 already
// listed, so nothing is written. BelowTheSavedChapter lacks the 1, so only the finish writes, and
// chapter 2 quest 3 stays. AboveTheSavedChapter starts at quest 3 and reports chapter 0, yet its
// finish still lists chapter 1.
INSTANTIATE_TEST_SUITE_P(
    Situations, ProgressWriting,
    ::testing::Values(
        ProgressCase{"NormalPlay",
                     ProgressText(1, 2, {0}),
                     2,
                     1,
                     {{ProgressText(1, 3, {0})},
                      {ProgressText(1, 4, {0})},
                      {ProgressText(1, 5, {0}), ProgressText(1, 5, {0, 1}), ProgressText(2, 0, {0, 1})}}},
        ProgressCase{"FirstPlayOfTheChapter",
                     ProgressText(1, 0, {0}),
                     0,
                     1,
                     {{ProgressText(1, 1, {0})},
                      {ProgressText(1, 2, {0})},
                      {ProgressText(1, 3, {0})},
                      {ProgressText(1, 4, {0})},
                      {ProgressText(1, 5, {0}), ProgressText(1, 5, {0, 1}), ProgressText(2, 0, {0, 1})}}},
        ProgressCase{"Replay", ProgressText(2, 3, {0, 1}), 0, 1, {{}, {}, {}, {}, {}}},
        ProgressCase{"BelowTheSavedChapter",
                     ProgressText(2, 3, {0}),
                     0,
                     1,
                     {{}, {}, {}, {}, {ProgressText(2, 3, {0, 1})}}},
        // Only a chapter opened past the menu's reach gets here; it takes both saved values.
        ProgressCase{"AboveTheSavedChapter", ProgressText(0, 3, {}), 3, 0, {{}, {ProgressText(0, 3, {1})}}}),
    [](const ::testing::TestParamInfo<ProgressCase>& row) { return std::string(row.param.situation); });

class ChapterFlow : public ::testing::Test {
  protected:
    // The recorded calls are static and outlive a test, so each one starts from an empty list.
    void SetUp() override { game_test::RecordingChapterScript::calls.clear(); }
};

TEST_F(ChapterFlow, ResumesAtTheSavedQuest) {
    GameRun run(game_test::kFixtureContent, {{"PlayerData", ProgressText(2, 4, {0, 1})}});
    run.Load(kRecordedChapter);

    EXPECT_EQ(GameManager::Instance->CurrentQuest(), 4);
    // A single call with the saved index: the four quests passed over are not staged on the way.
    EXPECT_EQ(game_test::RecordingChapterScript::calls, std::vector<std::string>{"OnInitQuest 4"});

    const engine::SceneObject& start = run.Find("/Markers/Start 4");
    const engine::SceneObject& player = run.Find("/Player");
    EXPECT_FLOAT_EQ(player.Position().x, start.Position().x);
    EXPECT_FLOAT_EQ(player.Position().z, start.Position().z);
    EXPECT_NEAR(player.EulerAngles().y, 120.0f, 1e-3f);
    EXPECT_NEAR(run.Find("/Main Camera").EulerAngles().y, 120.0f, 1e-3f);

    for (int quest = 0; quest < kQuestCount; ++quest) {
        const BaseQuest* q = run.Find(QuestPath(quest)).GetComponent<BaseQuest>();
        EXPECT_EQ(q->indexQuest, quest);
        // Resuming marks the quests before the saved one as cleared, here 0 to 3, and leaves quest
        // 4 open.
        EXPECT_EQ(q->IsCleared(), quest < 4) << "quest " << quest;
    }
    EXPECT_EQ(run.Drive("get /Panels/Info/Hint Label text")["value"], "Hint for quest 4");
    EXPECT_EQ(run.Drive("get /Panels/Info/Icon Image sprite")["value"], "sprites/Icon A");
}

TEST_F(ChapterFlow, EachNextQuestIsStagedAndHintedWithoutMovingThePlayer) {
    GameRun run(game_test::kFixtureContent, {{"PlayerData", ProgressText(2, 0, {0, 1})}});
    run.Load(kRecordedChapter);
    // Away from the start markers, so that a teleport on the next quest would change x.
    run.Find("/Player").SetPosition({-5, 0, -5});

    run.Drive("call /Quests/Quest 0 ScriptedQuest Finish");
    run.Drive("call /GameManager GameManager NextQuestSetUp");  // the fight quest
    // The first quest arrives through OnInitQuest and later ones through OnQuestInteract, each
    // with the index of the quest that begins.
    EXPECT_EQ(game_test::RecordingChapterScript::calls,
              (std::vector<std::string>{"OnInitQuest 0", "OnQuestInteract 1", "OnQuestInteract 2"}));
    EXPECT_EQ(run.Drive("get /Panels/Info/Hint Label text")["value"], "Hint for quest 2");
    EXPECT_FLOAT_EQ(run.Find("/Player").Position().x, -5.0f);
    // Quests completed in play keep their cleared flag as it was set at the start.
    EXPECT_FALSE(run.Find(QuestPath(0)).GetComponent<BaseQuest>()->IsCleared());
}

TEST_F(ChapterFlow, ReviveRestagesTheCurrentQuestAndPutsThePlayerBackWithoutWriting) {
    GameRun run(game_test::kFixtureContent, {{"PlayerData", ProgressText(2, 2, {0, 1})}});
    run.Load(kRecordedChapter);
    // Attached after the load this time, since only the revive is under test.
    StoreWrites writes(run.World(), run.Runtime().Prefs());
    run.Drive("call /Quests/Quest 2 ScriptedQuest Finish");  // now at quest 3
    // Throws away what finishing quest 2 wrote, so the last check sees the reset alone.
    writes.Take();
    // Position, facing and hint are all spoiled first; otherwise they could pass without the reset
    // having restored them.
    run.Find("/Player").SetPosition({-5, 0, -5});
    run.Find("/Player").SetEulerAngles({0, 0, 0});
    run.Drive("set /Panels/Info/Hint Label text \"\"");

    run.Drive("call /GameManager GameManager ResetCurrentQuest");

    // Quest 3 appears twice, once when play reached it and once when the reset staged it again.
    EXPECT_EQ(game_test::RecordingChapterScript::calls,
              (std::vector<std::string>{"OnInitQuest 2", "OnQuestInteract 3", "OnQuestInteract 3"}));
    EXPECT_EQ(run.Drive("get /Panels/Info/Hint Label text")["value"], "Hint for quest 3");
    EXPECT_FLOAT_EQ(run.Find("/Player").Position().x, run.Find("/Markers/Start 3").Position().x);
    EXPECT_NEAR(run.Find("/Player").EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(run.Find("/Main Camera").EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(GameManager::Instance->CurrentQuest(), 3);
    EXPECT_TRUE(writes.Take().empty());
}

TEST_F(ChapterFlow, APlayerWithACharacterMotorIsTeleportedThroughIt) {
    GameRun run(game_test::kFixtureContent, {{"PlayerData", ProgressText(2, 3, {0, 1})}});
    run.Load(kRecordedChapter);
    engine::SceneObject& player = run.Find("/Player");
    auto* motor = player.AddComponent<engine::KinematicMotor>();
    player.SetPosition({-5, 0, -5});
    // The motor holds a pose of its own, so it is moved along with the object and both begin at
    // the same wrong place.
    motor->SetPositionAndRotation({-5, 0, -5}, engine::Quat::Identity(), true);
    run.Drive("frames 3");

    run.Drive("call /GameManager GameManager ResetCurrentQuest");
    // Had the reset moved only the object, these frames would carry it back to -5, -5.
    run.Drive("frames 3");  // the motor writes its pose back to the object every physics step

    const engine::SceneObject& start = run.Find("/Markers/Start 3");
    EXPECT_NEAR(motor->Character()->Position().x, start.Position().x, 1e-3f);
    EXPECT_NEAR(motor->Character()->Position().z, start.Position().z, 1e-3f);
    EXPECT_NEAR(player.Position().x, start.Position().x, 1e-3f);
    EXPECT_NEAR(player.EulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(ChapterFlow, SavedQuestOutsideTheListStartsAtTheFirstQuestAndSaysSo) {
    const struct {
        int saved;
        // Both sides of the valid range 0 to 4. The value 5 is also one that normal play writes
        // for a moment while finishing a chapter; 4 is the last index accepted.
        int startQuest;
    } cases[] = {{9, 0}, {kQuestCount, 0}, {-1, 0}, {kQuestCount - 1, kQuestCount - 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("saved quest " + std::to_string(c.saved));
        GameRun run(game_test::kFixtureContent, {{"PlayerData", ProgressText(1, c.saved, {0})}});
        // Drops what booting logged, so the errors counted below come from loading the chapter.
        engine::log::TakeLines();
        run.Load(kChapter);
        EXPECT_EQ(GameManager::Instance->CurrentQuest(), c.startQuest);
        EXPECT_EQ(run.Find("/Player").Position().x,
                  run.Find("/Markers/Start " + std::to_string(c.startQuest)).Position().x);
        std::vector<std::string> errors = game_test::TakeLog(engine::log::Level::Error);
        // True only for the saved quest 4, which must load without an error; the other rows fall
        // back to 0 and must log exactly one that names the saved value.
        if (c.saved == c.startQuest) {
            EXPECT_EQ(errors, std::vector<std::string>{});
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("saved quest " + std::to_string(c.saved)), std::string::npos) << errors[0];
    }
}

TEST_F(ChapterFlow, FightQuestStaysCurrentUntilSomethingMovesTheFlowOn) {
    GameRun run(game_test::kFixtureContent, {{"PlayerData", ProgressText(1, 1, {0})}});
    run.Load(kChapter);
    FightQuest* fight = run.Find(QuestPath(1)).GetComponent<FightQuest>();
    ASSERT_NE(fight, nullptr);
    // Called directly to show that neither the quest's step nor its completion advances the
    // chapter, and the 30 frames leave time for a delayed reaction.
    fight->OnDoStep(0);
    fight->OnComplete();
    run.Frames(30);
    EXPECT_EQ(GameManager::Instance->CurrentQuest(), 1);
}

TEST_F(ChapterFlow, LeavingTheChapterLeavesTheInstanceEmpty) {
    GameRun run(game_test::kFixtureContent);
    run.Load(kChapter);
    // Checked first, because an instance that was never set would make the null checks after
    // leaving meaningless.
    ASSERT_NE(GameManager::Instance, nullptr);
    run.Load("Home");
    EXPECT_EQ(GameManager::Instance, nullptr);
    EXPECT_EQ(IngamePanelManager::Instance(), nullptr);
}

}  // namespace
