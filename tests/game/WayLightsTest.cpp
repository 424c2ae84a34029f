// Light that leads, over the fixture chapter with areas (chapter index 3, five quests):
// each quest's area a lamp hung at 2.0, areas 1 and 2 a sign (hung dark and hung lit), quests 3
// and 4 sharing one area, and a hub no quest names: its one way is set past the last quest.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/chapter/GameManager.h"

namespace {

using game_test::GameRun;

struct Row {
    int quest;
    float lamps[5];  // areas 0 to 3, then the hub
    bool sign1Lit, sign2Lit;
};

// Goal 1.5 times, cleared 0.3 times, ahead and the hub as hung; the goal's signs shine, the
// cleared ones go dark, those ahead hang as hung; a shared area lights for either of its quests.
const Row kRows[] = {
    {0, {3.0f, 2.0f, 2.0f, 2.0f, 2.0f}, false, true},  {1, {0.6f, 3.0f, 2.0f, 2.0f, 2.0f}, true, true},
    {2, {0.6f, 0.6f, 3.0f, 2.0f, 2.0f}, false, true},  {3, {0.6f, 0.6f, 0.6f, 3.0f, 2.0f}, false, false},
    {4, {0.6f, 0.6f, 0.6f, 3.0f, 2.0f}, false, false},
};

const char* const kLamps[] = {"/Areas/Area 0/Lamp", "/Areas/Area 1/Lamp", "/Areas/Area 2/Lamp",
                              "/Areas/Area 3/Lamp", "/Areas/Hub/Lamp"};

void ExpectRow(GameRun& run, const Row& row) {
    SCOPED_TRACE(testing::Message() << "quest " << row.quest);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(run.Find(kLamps[i]).GetComponent<engine::Light>()->intensity, row.lamps[i], 1e-4f)
            << kLamps[i];
    auto face = [&](const char* sign) {
        return run.Find(sign).GetComponent<engine::MeshRenderer>()->materials.front().Name();
    };
    EXPECT_EQ(face("/Areas/Area 1/Sign"), row.sign1Lit ? "materials/Lit" : "materials/Dark");
    EXPECT_EQ(face("/Areas/Area 2/Sign"), row.sign2Lit ? "materials/Lit" : "materials/Dark");
}

TEST(WayLights, TheLightFollowsTheQuestsAsTheyAreDone) {
    GameRun run(game_test::kFixtureContent);
    run.Load("_Game/Scenes/Chapter 4");
    run.Frames(1);
    for (const Row& row : kRows) {
        ASSERT_EQ(GameManager::Instance->CurrentQuest(), row.quest);
        ExpectRow(run, row);
        // A scripted quest through its own step, the fight quest (which nothing of its own
        // completes) through the chapter flow.
        const std::string quest = "/Quests/Quest " + std::to_string(row.quest);
        run.Drive(run.Find(quest).GetComponent<game_test::ScriptedQuest>()
                      ? "call " + quest + " ScriptedQuest Finish"
                      : "call /GameManager GameManager NextQuestSetUp");
        run.Frames(1);
    }
}

TEST(WayLights, AChapterResumedAtAQuestOpensWithItsLight) {
    for (const Row& row : kRows) {
        GameRun run(game_test::kFixtureContent,
                    {{"PlayerData", game_test::ProgressText(3, row.quest, {0, 1, 2})}});
        run.Load("_Game/Scenes/Chapter 4");
        run.Frames(1);
        ASSERT_EQ(GameManager::Instance->CurrentQuest(), row.quest);
        ExpectRow(run, row);
    }
}

// A way set for a quest the chapter does not have is reported and lights nothing.
TEST(WayLights, AWayPastTheLastQuestIsReportedAndLightsNothing) {
    GameRun run(game_test::kFixtureContent);
    game_test::TakeLog(engine::log::Level::Error);
    run.Load("_Game/Scenes/Chapter 4");
    run.Frames(1);
    const std::vector<std::string> errors = game_test::TakeLog(engine::log::Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("6 ways for 5 areas"), std::string::npos) << errors[0];
    EXPECT_NEAR(run.Find("/Areas/Hub/Lamp").GetComponent<engine::Light>()->intensity, 2.0f, 1e-4f);
}

}  // namespace
