// The info panel in the fixture chapter: owned items shown on its first frame, the tutorial on
// the first play only, and the panel switches.

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/core/Log.h"
#include "game/data/Constant.h"
#include "game/ui/ingame/IngamePanelManager.h"

namespace {

using game_test::GameRun;

const std::string kInfoChapter = "_Game/Scenes/Chapter 2";

std::string SlotPath(int id) {
    return "/Panels/Info/Items/Slot " + std::to_string(id);
}

// The stored list holds id 2 before id 0, so the expectations show that an item's slot follows
// from its id and not from its place in the list.
TEST(InfoPanel, ShowsTheOwnedItemsInCollectionOrderOnItsFirstFrame) {
    GameRun run(
        game_test::kFixtureContent,
        {{"PlayerData",
          R"({"currentChapter":1,"currentQuest":0,"isRatedGame":false,"playTimes":0,"chapCleared":[],)"
          R"("itemCollected":[{"id":2,"count":4},{"id":0,"count":11}]})"}});
    run.Load(kInfoChapter);
    // Load has already run one frame, the one that ends with the scene change, so the panel's own
    // first frame is still to come.
    EXPECT_FALSE(run.Find(SlotPath(2) + "/Icon").ActiveSelf()) << "slots wait for the panel's first frame";
    run.Frames(1);

    EXPECT_TRUE(run.Find(SlotPath(0) + "/Icon").ActiveSelf());
    EXPECT_TRUE(run.Find(SlotPath(0) + "/Count").ActiveSelf());
    EXPECT_EQ(run.Drive("get " + SlotPath(0) + "/Count StyledLabel text")["value"], "11");
    EXPECT_TRUE(run.Find(SlotPath(2) + "/Icon").ActiveSelf());
    EXPECT_EQ(run.Drive("get " + SlotPath(2) + "/Count StyledLabel text")["value"], "4");
    EXPECT_FALSE(run.Find(SlotPath(1) + "/Icon").ActiveSelf());
    EXPECT_EQ(run.Drive("get " + SlotPath(1) + "/Count StyledLabel text")["value"], "0");

    // A claim at the cap shows the slot with its unchanged count.
    run.Drive("call /GameDataManager/PlayerData PlayerData CollectItem 0 3");
    // Item 0 already holds 11, which is past the cap of ten, so collecting 3 more leaves 11 and
    // not 14.
    run.Drive("call /Panels/Info InfoPanel ActiveItem 0");
    EXPECT_EQ(run.Drive("get " + SlotPath(0) + "/Count StyledLabel text")["value"], "11");
    run.Drive("call /GameDataManager/PlayerData PlayerData CollectItem 1 3");
    // Item 1 was not owned until this claim, so its slot goes from a hidden icon and "0" to a
    // shown icon and "3".
    run.Drive("call /Panels/Info InfoPanel ActiveItem 1");
    EXPECT_TRUE(run.Find(SlotPath(1) + "/Icon").ActiveSelf());
    EXPECT_EQ(run.Drive("get " + SlotPath(1) + "/Count StyledLabel text")["value"], "3");
}

TEST(InfoPanel, AnItemWithoutASlotIsLoggedAndTheRestStillShow) {
    GameRun run(
        game_test::kFixtureContent,
        {{"PlayerData",
          R"({"currentChapter":1,"currentQuest":0,"isRatedGame":false,"playTimes":0,"chapCleared":[],)"
          R"("itemCollected":[{"id":99,"count":1},{"id":-1,"count":1},{"id":2,"count":4}]})"}});
    run.Load(kInfoChapter);
    // Throws away what loading logged, so the count below covers the panel's first frame alone.
    engine::log::TakeLines();
    run.Frames(1);
    EXPECT_TRUE(run.Find(SlotPath(2) + "/Icon").ActiveSelf());
    EXPECT_TRUE(run.Find("/Panels/Info/Tutorial Move").ActiveSelf()) << "the first frame ran to its end";
    std::vector<std::string> errors = game_test::TakeLog(engine::log::Level::Error);
    // One error for each id without a slot, 99 and then -1, in list order. Id 2 comes after both
    // in the list, so its visible icon proves that a bad id does not end the loop.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("item id 99"), std::string::npos) << errors[0];
    run.Drive("call /Panels/Info InfoPanel ActiveItem 7");
    // The TakeLog above emptied the log, so this single error belongs to ActiveItem 7.
    EXPECT_EQ(game_test::TakeLog(engine::log::Level::Error).size(), 1u);
}

TEST(InfoPanel, TutorialAppearsOnTheVeryFirstPlayOnly) {
    GameRun run(game_test::kFixtureContent);
    run.Load(kInfoChapter);
    run.Frames(1);
    EXPECT_TRUE(run.Find("/Panels/Info/Tutorial Move").ActiveSelf());
    EXPECT_TRUE(run.Find("/Panels/Info/Tutorial Hands").ActiveSelf());
    // Showing the tutorial also stores the marker, which is what keeps it hidden on the next load.
    EXPECT_EQ(run.Drive("prefs get PlayerFirstLogin")["value"], 1);

    // The same run keeps its preference store across scene loads, so the marker from the first
    // load is still there.
    run.Load(kInfoChapter);
    run.Frames(1);
    EXPECT_FALSE(run.Find("/Panels/Info/Tutorial Move").ActiveSelf());

    // With the marker gone the next load counts as a first play again, so the decision rests on
    // the store and not on anything remembered in the run.
    run.Drive("prefs delete PlayerFirstLogin");
    run.Load(kInfoChapter);
    run.Frames(1);
    EXPECT_TRUE(run.Find("/Panels/Info/Tutorial Move").ActiveSelf());
}

TEST(InfoPanel, EverySwitchShowsItsPanelAndShowingTwiceChangesNothing) {
    GameRun run(game_test::kFixtureContent);
    run.Load(kInfoChapter);
    // Panels stay open from one round to the next, so each is checked as hidden just before its
    // own switch. Sending true twice tells a switch that sets the state from one that toggles it,
    // which would end up hidden.
    for (auto [operation, panel] :
         {std::pair{"ActiveWinPanel", "Win"}, std::pair{"ActiveClaimPanel", "Claim"},
          std::pair{"ActivePasswordPanel", "Password"}, std::pair{"ActiveRevivePanel", "Revive"},
          std::pair{"ActivePasswordEnterPanel", "Password Enter"}}) {
        const std::string path = std::string("/Panels/") + panel;
        EXPECT_FALSE(run.Find(path).ActiveSelf()) << panel;
        run.Drive(std::string("call /Panels IngamePanelManager ") + operation + " true");
        run.Drive(std::string("call /Panels IngamePanelManager ") + operation + " true");
        EXPECT_TRUE(run.Find(path).ActiveSelf()) << panel;
    }
}

}  // namespace
