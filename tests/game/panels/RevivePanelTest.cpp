// The revive panel in the fixture chapter: a watched video revives at the current quest's
// start, running out of time (or giving up) resets the saved quest and returns to the menu, and
// a video that does not pay leaves the panel frozen where it was.

#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "engine/core/SceneObject.h"
#include "game/chapter/GameManager.h"
#include "game/data/GameDataManager.h"
#include "game/ui/ingame/RevivePanel.h"

namespace {

using game_test::ProgressText;
using game_test::StoreWrites;
using panels_test::FramesIn;
using panels_test::PanelRun;

const std::string kRevivePanel = "/Panels/Revive";
const std::string kTime = "/Panels/Revive/Time StyledLabel";

// Counts the raises of the world's two revive events while alive.
class EventCounts {
  public:
    explicit EventCounts(engine::World& world)
        : world_(world),
          revive_(RevivePanel::OnRevive(world).Add([this] { ++revives; })),
          noRevive_(RevivePanel::OnNoRevive(world).Add([this] { ++noRevives; })) {}
    ~EventCounts() {
        RevivePanel::OnRevive(world_).Remove(revive_);
        RevivePanel::OnNoRevive(world_).Remove(noRevive_);
    }
    int revives = 0;
    int noRevives = 0;

  private:
    engine::World& world_;
    engine::ListenerId revive_;
    engine::ListenerId noRevive_;
};

TEST(RevivePanel, WatchedVideoRevivesAtTheCurrentQuestStartWithTimeRunningAgain) {
    PanelRun run({{"PlayerData", ProgressText(1, 2, {0})}}, panels_test::kChapter);
    EventCounts events(run.World());
    StoreWrites writes(run.World(), run.Runtime().Prefs());
    run.Find("/Player").SetPosition({-7, 0, -7});

    run.Show("ActiveRevivePanel");
    EXPECT_EQ(run.TimeScale(), 0.0f);
    EXPECT_EQ(run.Text(kTime), "10");
    run.Frames(FramesIn(2.5f));
    EXPECT_EQ(run.Text(kTime), "8");

    run.Drive("call /Panels/Revive RevivePanel Revive");
    ASSERT_EQ(run.Ads().Showing(), engine::AdvertKind::Rewarded);
    run.Frames(FramesIn(3));  // the video plays; the countdown has stopped
    EXPECT_EQ(run.Text(kTime), "8");
    EXPECT_TRUE(run.IsActive(kRevivePanel));
    EXPECT_EQ(run.TimeScale(), 0.0f);
    EXPECT_EQ(events.revives, 0);

    ASSERT_TRUE(run.Ads().FinishAdvert());
    run.Frames(1);  // the close notice arrives
    EXPECT_EQ(events.revives, 1);
    EXPECT_EQ(events.noRevives, 0);
    EXPECT_FALSE(run.IsActive(kRevivePanel));
    EXPECT_EQ(run.TimeScale(), 1.0f);
    EXPECT_EQ(GameManager::Instance->CurrentQuest(), 2);
    EXPECT_EQ(run.Find("/Player").Position().x, run.Find("/Markers/Start 2").Position().x);
    EXPECT_TRUE(writes.Take().empty()) << "a revive keeps the saved progress as it was";

    // Time runs: a later death starts a fresh countdown.
    run.Frames(FramesIn(1));
    run.Show("ActiveRevivePanel");
    EXPECT_EQ(run.Text(kTime), "10");
}

TEST(RevivePanel, CountdownThatRunsOutWritesQuestZeroOfTheSavedChapterAndLoadsTheMenu) {
    // Replaying cleared chapter 1 while the saved chapter is 2: chapter 2's quest is reset.
    PanelRun run({{"PlayerData", ProgressText(2, 3, {0, 1})}}, panels_test::kChapter);
    EventCounts events(run.World());
    StoreWrites writes(run.World(), run.Runtime().Prefs());

    run.Show("ActiveRevivePanel");
    std::vector<std::string> shown{run.Text(kTime)};
    for (int frame = 0; frame < FramesIn(9.9f); ++frame) {
        run.Frames(1);
        if (run.Text(kTime) != shown.back()) shown.push_back(run.Text(kTime));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
    EXPECT_TRUE(run.IsActive(kRevivePanel));
    EXPECT_TRUE(writes.Take().empty());

    run.Frames(FramesIn(0.2f));  // the panel, showing "0", goes with the chapter scene in that frame
    EXPECT_EQ(events.noRevives, 1);
    EXPECT_EQ(events.revives, 0);
    EXPECT_EQ(writes.Take(), (std::vector<StoreWrites::Write>{{"PlayerData", ProgressText(2, 0, {0, 1})}}));
    EXPECT_EQ(run.Ads().Showing(), engine::AdvertKind::Interstitial);
    EXPECT_EQ(run.ActiveSceneName(), "Home");
    EXPECT_EQ(run.TimeScale(), 1.0f);
}

// A video that does not pay, or none at all, leaves the panel frozen with its number, and the
// revive button can be pressed again; giving up then leaves the way the countdown's end does.
TEST(RevivePanel, VideoThatDoesNotPayLeavesThePanelAsItWasAndGiveUpLeaves) {
    struct Case {
        const char* name;
        bool videoAvailable;
        bool closeEarly;
    };
    for (const Case& c : {Case{"no video available", false, false}, Case{"video closed early", true, true}}) {
        SCOPED_TRACE(c.name);
        PanelRun run({{"PlayerData", ProgressText(1, 2, {0})}}, panels_test::kChapter);
        EventCounts events(run.World());
        if (!c.videoAvailable) run.Ads().SetRewardedAvailable(false);
        run.Frames(1);

        run.Show("ActiveRevivePanel");
        run.Frames(FramesIn(1.5f));
        ASSERT_EQ(run.Text(kTime), "9");
        for (int press = 0; press < 2; ++press) {
            run.Drive("call /Panels/Revive RevivePanel Revive");
            if (c.closeEarly) {
                ASSERT_EQ(run.Ads().Showing(), engine::AdvertKind::Rewarded);
                run.Frames(FramesIn(1));
                ASSERT_TRUE(run.Ads().CloseAdvert());
            } else {
                EXPECT_EQ(run.Ads().Showing(), engine::AdvertKind::None);
            }
            run.Frames(FramesIn(2));
            EXPECT_EQ(run.Text(kTime), "9");
            EXPECT_TRUE(run.IsActive(kRevivePanel));
            EXPECT_EQ(run.TimeScale(), 0.0f);
            EXPECT_EQ(events.revives, 0);
            // The network fetches a new video after an early close; wait for it.
            if (c.closeEarly) {
                for (int frame = 0; frame < FramesIn(10) && !run.Ads().IsRewardedVideoAvailable(); ++frame)
                    run.Frames(1);
            }
        }

        run.Drive("call /Panels/Revive RevivePanel GiveUp");
        EXPECT_FALSE(run.IsActive(kRevivePanel));
        EXPECT_EQ(events.noRevives, 1);
        EXPECT_EQ(GameDataManager::Instance->playerData->Get_CurrentPlayerData(), (std::pair{1, 0}));
        run.Frames(1);
        EXPECT_EQ(run.ActiveSceneName(), "Home");
        EXPECT_EQ(run.TimeScale(), 1.0f);
        run.Frames(FramesIn(11));
        EXPECT_EQ(events.noRevives, 1) << "the stopped countdown never ends a second time";
    }
}

TEST(RevivePanel, ShowingThePanelAgainDoesNotRestartTheCountdown) {
    PanelRun run({{"PlayerData", ProgressText(1, 2, {0})}}, panels_test::kChapter, false);
    run.Show("ActiveRevivePanel");
    run.Frames(FramesIn(3.5f));
    ASSERT_EQ(run.Text(kTime), "7");
    run.Show("ActiveRevivePanel");  // the monster touches the frozen player again
    EXPECT_EQ(run.Text(kTime), "7");
    run.Frames(FramesIn(1));
    EXPECT_EQ(run.Text(kTime), "6");
    EXPECT_EQ(run.TimeScale(), 0.0f);
}

}  // namespace
