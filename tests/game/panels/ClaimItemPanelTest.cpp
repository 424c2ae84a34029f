// The claim item panel in the fixture chapter: the decline button's real-time delay, the one
// item for declining (saved before the advert), three for a watched video or at once in test
// mode, and the info panel's slot showing the new count.

#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "engine/core/SceneObject.h"
#include "game/data/BaseData.h"
#include "game/data/GameDataManager.h"
#include "game/services/AdsManager.h"

namespace {

using game_test::ProgressText;
using panels_test::FramesIn;
using panels_test::PanelRun;

const std::string kClaimPanel = "/Panels/Claim";
// IsActive reads the object's own switch, so a check on this path tells whether the button itself
// is switched on, whatever the state of the panel above it.
const std::string kDecline = "/Panels/Claim/No Thanks";

// Slots are named by item id, so id 2 gives "/Panels/Info/Items/Slot 2"; the tests append the
// child, and the component where a text is read.
std::string SlotPath(int id) {
    return "/Panels/Info/Items/Slot " + std::to_string(id);
}

// Reads the live player data, not the stored text, so a PanelRun has to be alive. An id with no
// entry counts as 0.
int HeldCount(int id) {
    for (const ItemData& item : GameDataManager::Instance->playerData->itemCollected) {
        if (item.id == id) return item.count;
    }
    return 0;
}

// What a pickup does: show the panel, then tell it the item.
void OpenFor(PanelRun& run, int itemId) {
    run.Show("ActiveClaimPanel");
    run.Drive("call /Panels/Claim ClaimItemPanel UpdateUI " + std::to_string(itemId));
}

TEST(ClaimItemPanel, DeclineButtonAppearsAfterThreeRealSecondsEvenWhileTimeIsFrozen) {
    // The last argument skips the wait for adverts to fill, since this test shows none.
    PanelRun run({{"PlayerData", ProgressText(1, 0, {0})}}, panels_test::kChapter, false);
    OpenFor(run, 1);
    EXPECT_EQ(run.Drive("get /Panels/Claim/Item Icon Image sprite")["value"], "sprites/Icon B");
    EXPECT_FALSE(run.IsActive(kDecline));
    run.Frames(FramesIn(1));
    run.Show("ActiveRevivePanel");  // caught while the offer is open
    ASSERT_EQ(run.TimeScale(), 0.0f);
    // Together with the second before the freeze this makes 2.9 s, just short of the delay; the
    // next 0.2 s brings it to 3.1 s. A delay counted in game time would have stopped at 1 s.
    run.Frames(FramesIn(1.9f));
    EXPECT_FALSE(run.IsActive(kDecline));
    run.Frames(FramesIn(0.2f));
    EXPECT_TRUE(run.IsActive(kDecline));
}

TEST(ClaimItemPanel, DecliningGrantsOneItemSavedBeforeTheInterstitial) {
    PanelRun run({{"PlayerData", ProgressText(1, 0, {0})}}, panels_test::kChapter);
    OpenFor(run, 2);
    run.Frames(FramesIn(3.1f));
    ASSERT_TRUE(run.IsActive(kDecline));

    std::vector<engine::AdvertKind> advertAtSave;
    // Notes which advert is showing at each save. A list holding exactly one None therefore proves
    // both that there was a single save and that it came before the interstitial opened.
    engine::ListenerId saved = BaseData::OnSaved(run.World()).Add([&](const std::string&) {
        advertAtSave.push_back(run.Ads().Showing());
    });
    run.Drive("call /Panels/Claim ClaimItemPanel WatchAdsNoThank");
    // The listener holds a reference to advertAtSave, which is destroyed before run, so it must be
    // gone before the test ends.
    BaseData::OnSaved(run.World()).Remove(saved);

    EXPECT_EQ(advertAtSave, (std::vector<engine::AdvertKind>{engine::AdvertKind::None}));
    EXPECT_EQ(run.Ads().Showing(), engine::AdvertKind::Interstitial);
    EXPECT_EQ(HeldCount(2), 1);
    EXPECT_TRUE(run.IsActive(SlotPath(2) + "/Icon"));
    EXPECT_EQ(run.Text(SlotPath(2) + "/Count StyledLabel"), "1");
    EXPECT_FALSE(run.IsActive(kClaimPanel));
}

// Three items for a video, paid only once the watched video closes; in test mode at once and
// without any advert.
TEST(ClaimItemPanel, TripleRewardGrantsThreeAndShowsTheSlot) {
    for (bool testMode : {false, true}) {
        SCOPED_TRACE(testMode ? "test mode" : "play");
        PanelRun run({{"PlayerData", ProgressText(1, 0, {0})}}, panels_test::kChapter);
        // Has to follow the construction of the run, because the PanelRun constructor switches
        // test mode off.
        AdsManager::SetTestModeForTesting(run.World(), testMode);
        OpenFor(run, 0);
        run.Drive("call /Panels/Claim ClaimItemPanel WatchAdsx3");
        if (!testMode) {
            ASSERT_EQ(run.Ads().Showing(), engine::AdvertKind::Rewarded);
            run.Frames(FramesIn(1));
            EXPECT_EQ(HeldCount(0), 0) << "nothing is granted while the video plays";
            EXPECT_TRUE(run.IsActive(kClaimPanel));
            ASSERT_TRUE(run.Ads().FinishAdvert());
            // The panel learns of the finished video a frame later. In test mode no frame is run
            // after the call, so the checks below need the grant to have happened within it.
            run.Frames(1);
        }
        EXPECT_EQ(run.Ads().Showing(), engine::AdvertKind::None);
        EXPECT_EQ(HeldCount(0), 3);
        EXPECT_TRUE(run.IsActive(SlotPath(0) + "/Icon"));
        EXPECT_EQ(run.Text(SlotPath(0) + "/Count StyledLabel"), "3");
        EXPECT_FALSE(run.IsActive(kClaimPanel));
    }
}

TEST(ClaimItemPanel, VideoClosedEarlyGrantsNothingAndKeepsTheOfferOpen) {
    PanelRun run({{"PlayerData", ProgressText(1, 0, {0})}}, panels_test::kChapter);
    OpenFor(run, 1);
    run.Drive("call /Panels/Claim ClaimItemPanel WatchAdsx3");
    // CloseAdvert breaks the video off, where FinishAdvert plays it to its end; only the latter
    // earns the reward.
    ASSERT_TRUE(run.Ads().CloseAdvert());
    run.Frames(1);
    EXPECT_EQ(HeldCount(1), 0);
    EXPECT_TRUE(run.IsActive(kClaimPanel));
    EXPECT_FALSE(run.IsActive(SlotPath(1) + "/Icon"));
}

TEST(ClaimItemPanel, SecondPickupHidesTheDeclineButtonAgainAndCountsOn) {
    PanelRun run({{"PlayerData", ProgressText(1, 0, {0})}}, panels_test::kChapter, false);
    OpenFor(run, 1);
    run.Frames(FramesIn(3.1f));
    run.Drive("call /Panels/Claim ClaimItemPanel WatchAdsNoThank");
    ASSERT_EQ(HeldCount(1), 1);

    // The button was left showing by the first offer, so this opening must hide it and start a new
    // delay: still hidden at 2.9 s, shown by 3.1 s.
    OpenFor(run, 1);
    EXPECT_FALSE(run.IsActive(kDecline));
    run.Frames(FramesIn(2.9f));
    EXPECT_FALSE(run.IsActive(kDecline));
    run.Frames(FramesIn(0.2f));
    ASSERT_TRUE(run.IsActive(kDecline));
    run.Drive("call /Panels/Claim ClaimItemPanel WatchAdsNoThank");
    // The second grant adds to the entry from the first, 1 + 1 = 2, rather than replacing it.
    EXPECT_EQ(HeldCount(1), 2);
    EXPECT_EQ(run.Text(SlotPath(1) + "/Count StyledLabel"), "2");
}

}  // namespace
