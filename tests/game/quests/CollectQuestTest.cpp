// The collect quest over the fixture chapter: which reports count, completion through play,
// the exit door, and a quest set up as cleared.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "QuestRun.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Animator.h"

namespace {

using quest_test::QuestRun;

// `reports` is the sequence of step indices fed to the quest, and `counted` is the exact list it
// should hold afterwards. Order matters in both: {2, 0, 1} goes in and {0, 1, 2} must come out.
struct ReportCase {
    const char* situation;
    std::vector<int> reports;
    std::vector<int> counted;
    bool completes;
};

void PrintTo(const ReportCase& row, std::ostream* out) {
    *out << row.situation;
}

class CollectReports : public ::testing::TestWithParam<ReportCase> {};

TEST_P(CollectReports, CountDistinctObjectStepsOnly) {
    const ReportCase& c = GetParam();
    QuestRun run;
    auto& quest = run.Get<CollectQuest>("/Quests/Collect");
    // The steps go straight to the quest, past the pickups, because a pickup's own `done` guard
    // would swallow a repeat such as {1, 1, 0} before it reached the quest.
    for (int step : c.reports)
        quest.OnDoStep(step);
    EXPECT_EQ(quest.CompleteObjects(), c.counted);
    EXPECT_EQ(run.CurrentQuest(), c.completes ? quest_test::kEscape : quest_test::kCollect);
    EXPECT_FALSE(run.DoorAt("Exit Door").IsOpen());  // not before its 0.3 s wait, if at all
    if (c.completes) {
        run.Seconds(1.0f);
        EXPECT_TRUE(run.DoorAt("Exit Door").IsOpen());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CollectReports,
    ::testing::Values(ReportCase{"all three in order", {0, 1, 2}, {0, 1, 2}, true},
                      ReportCase{"out of order, kept ascending", {2, 0, 1}, {0, 1, 2}, true},
                      ReportCase{"a repeat counts once", {1, 1, 0}, {0, 1}, false},
                      ReportCase{"the door's step never counts", {-1, 0, -1, 1}, {0, 1}, false},
                      ReportCase{"three door steps are not three objects", {-1, -1, -1}, {}, false}));

TEST(CollectQuest, WalkingOverEveryPickupOpensTheExitDoorAndMovesOn) {
    QuestRun run;
    Door& exit = run.DoorAt("Exit Door");
    // Pickup 2 comes before pickup 1, so completion can't hinge on touching the highest index
    // last. Two of three leave the quest current and the door's animator closed.
    run.WalkInto("/Level/Pickup 0");
    run.WalkInto("/Level/Pickup 2");
    EXPECT_EQ(run.CurrentQuest(), quest_test::kCollect);
    EXPECT_EQ(run.Get<engine::Animator>("/Level/Exit Door").CurrentState(), "Closed");

    run.WalkInto("/Level/Pickup 1");
    EXPECT_EQ(run.CurrentQuest(), quest_test::kEscape);
    // The animator has switched by the time the touch is over, whereas `IsOpen` and the blocker
    // are checked only after a further second, when the door's wait has passed.
    EXPECT_EQ(run.Get<engine::Animator>("/Level/Exit Door").CurrentState(), "Open");
    run.Seconds(1.0f);
    EXPECT_TRUE(exit.IsOpen());
    EXPECT_FALSE(run.Get<engine::BoxCollider>("/Level/Exit Door/Blocker").Enabled());
    EXPECT_EQ(run.EffectsPlayed("Door_Open"), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(run.Get<quest_test::TestCollectable>("/Level/Pickup " + std::to_string(i)).reports, 1);
}

TEST(CollectQuest, ClearedQuestStartsDoneAndSilentAndNeverCompletesAgain) {
    // Starting one quest later makes the collect quest cleared by set-up, with no step reported:
    // the pickups come up done with zero reports and the list of completed objects stays empty.
    QuestRun run(quest_test::kEscape);
    auto& quest = run.Get<CollectQuest>("/Quests/Collect");
    EXPECT_TRUE(quest.IsCleared());
    EXPECT_TRUE(quest.CompleteObjects().empty());
    for (int i = 0; i < 3; ++i) {
        auto& pickup = run.Get<quest_test::TestCollectable>("/Level/Pickup " + std::to_string(i));
        EXPECT_TRUE(pickup.done);
        EXPECT_EQ(pickup.reports, 0);
    }
    run.Seconds(1.0f);
    EXPECT_TRUE(run.DoorAt("Exit Door").IsOpen());
    EXPECT_EQ(run.Get<engine::Animator>("/Level/Exit Door").CurrentState(), "Open");
    EXPECT_FALSE(run.Get<engine::BoxCollider>("/Level/Exit Door/Blocker").Enabled());
    EXPECT_EQ(run.EffectsPlayed("Door_Open"), 0);
    // Walking over the done pickups again reports nothing, so the chapter stays where it is.
    run.WalkInto("/Level/Pickup 0");
    EXPECT_EQ(run.CurrentQuest(), quest_test::kEscape);
}

TEST(Door, InteractingTwiceWhileOpeningSoundsOnce) {
    QuestRun run(quest_test::kEscape);
    Door& side = run.DoorAt("Side Door");
    // Set-up made the side door a password door. Dropping the flag lets `OnInteract` open it
    // directly.
    side.needPassword = false;
    side.OnInteract();
    run.Frames(5);
    EXPECT_FALSE(side.IsOpen());  // marked open only once the wait is over
    // This second call lands inside the wait, while `IsOpen` is still false, so that flag alone
    // can't tell the door that it is already opening.
    side.OnInteract();
    run.Seconds(1.0f);
    EXPECT_TRUE(side.IsOpen());
    EXPECT_EQ(run.EffectsPlayed("Door_Open"), 1);
}

}  // namespace
