// Escape quests over the fixture chapter: what walking into their doors and touching the key
// does from each quest position, the code flow to completion, and cleared set-ups.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "QuestRun.h"
#include "engine/scene/Animator.h"
#include "game/ui/ingame/IngamePanelManager.h"

namespace {

using quest_test::kKeyCode;
using quest_test::QuestRun;

// Each escape quest numbers its doors from 0 again, so Locked Door and Last Door share index 0 in
// different quests, while the collect quest's exit door carries -1.
TEST(EscapeQuest, SetUpMakesEveryDoorAPasswordDoorWithItsPosition) {
    QuestRun run;
    struct Expected {
        const char* door;
        int index;
        const char* quest;
    };
    for (const Expected& e :
         {Expected{"Locked Door", 0, "/Quests/Escape"}, Expected{"Side Door", 1, "/Quests/Escape"},
          Expected{"Last Door", 0, "/Quests/Run"}, Expected{"Exit Door", -1, "/Quests/Collect"}}) {
        Door& door = run.DoorAt(e.door);
        EXPECT_EQ(door.IndexInQuest(), e.index) << e.door;
        EXPECT_EQ(door.Quest().Get(), run.Find(e.quest).GetComponent<BaseQuest>()) << e.door;
        // The flag is set even on the side door and on the keyless quest's door, which both open
        // without a code in the touch table below, so it does not by itself decide whether the
        // entry panel appears.
        EXPECT_EQ(door.needPassword, std::string(e.door) != "Exit Door") << e.door;
        EXPECT_FALSE(door.IsOpen()) << e.door;
    }
}

// What one touch does, from a given quest position: which panels show, which quest is current
// afterwards, and whether the door starts opening.
struct TouchCase {
    const char* situation;
    int startQuest;
    bool byHand;
    // A full scene path, while opens below holds the bare door name that DoorAt puts /Level/ in
    // front of.
    std::string target;
    bool enterPanel;
    bool codePanel;
    int questAfter;
    std::string opens;  // the door that opens, or ""
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the struct; a
// failing row is then printed by its situation.
void PrintTo(const TouchCase& row, std::ostream* out) {
    *out << row.situation;
}

class TouchTable : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchTable, OpensAsksOrIgnores) {
    const TouchCase& c = GetParam();
    QuestRun run(c.startQuest);
    if (c.byHand) {
        run.HandInto(c.target);
    } else {
        run.WalkInto(c.target);
    }
    // By now the body has touched the target and stepped out again, so a panel expected here must
    // also survive the end of the contact.
    EXPECT_EQ(run.EnterPanelShown(), c.enterPanel);
    EXPECT_EQ(run.CodePanelShown(), c.codePanel);
    EXPECT_EQ(run.CurrentQuest(), c.questAfter);
    // Long enough for the wait before the door's sound and for the opening animation, so a door
    // that is still shut after it was not triggered.
    run.Seconds(1.0f);
    for (const char* name : {"Locked Door", "Side Door", "Last Door"}) {
        const bool shouldOpen = c.opens == name;
        // A run starting at kRun (2, above kEscape at 1) finds the locked and side doors already
        // opened by the set-up, so they are expected open although the row names Last Door. Last
        // Door is left out because it belongs to kRun itself, which is not cleared at the start.
        const bool clearedBefore = std::string(name) != "Last Door" && c.startQuest > quest_test::kEscape;
        EXPECT_EQ(run.DoorAt(name).IsOpen(), shouldOpen || clearedBefore) << name;
    }
    // Doors opened by the set-up make no sound, so even the row that starts with two open doors
    // expects a single channel with the clip.
    EXPECT_EQ(run.EffectsPlayed("Door_Open"), c.opens.empty() ? 0 : 1);
}

// Opening the side door leaves the quest position alone, whereas the keyless quest's door
// completes its quest and moves the position from 2 to 3, one past the last quest. The key shows
// its code to a hand as well as to the player, and even before its quest is current.
INSTANTIATE_TEST_SUITE_P(
    Table, TouchTable,
    ::testing::Values(TouchCase{"locked door of a quest ahead", quest_test::kCollect, false,
                                "/Level/Locked Door", false, false, quest_test::kCollect, ""},
                      TouchCase{"side door of a quest ahead", quest_test::kCollect, false, "/Level/Side Door",
                                false, false, quest_test::kCollect, ""},
                      TouchCase{"locked door of the current quest asks for the code", quest_test::kEscape,
                                false, "/Level/Locked Door", true, false, quest_test::kEscape, ""},
                      TouchCase{"a hand on the locked door", quest_test::kEscape, true, "/Level/Locked Door",
                                false, false, quest_test::kEscape, ""},
                      TouchCase{"a hand on the side door", quest_test::kEscape, true, "/Level/Side Door",
                                false, false, quest_test::kEscape, ""},
                      TouchCase{"side door of the current quest opens without a code", quest_test::kEscape,
                                false, "/Level/Side Door", false, false, quest_test::kEscape, "Side Door"},
                      TouchCase{"key before its quest", quest_test::kCollect, false, "/Level/Key", false,
                                true, quest_test::kCollect, ""},
                      TouchCase{"key by hand", quest_test::kEscape, true, "/Level/Key", false, true,
                                quest_test::kEscape, ""},
                      TouchCase{"keyless quest completes at its door", quest_test::kRun, false,
                                "/Level/Last Door", false, false, quest_test::kRun + 1, "Last Door"}));

// Follows the code from the door to the panel, through the four presses to the raised event, and
// from there to the quest that opens its door and hands over to the next one.
TEST(EscapeQuest, TheKeysCodeAtTheLockedDoorOpensItAndMovesOn) {
    QuestRun run(quest_test::kEscape);
    run.WalkInto("/Level/Locked Door");
    ASSERT_TRUE(run.EnterPanelShown());
    // The key has not been touched in this run, yet the panel already holds its code, so reaching
    // the door is enough to make the quest solvable.
    EXPECT_EQ(run.EnterPanel().CurrentPassword(), kKeyCode);
    // The entries are button indices: with the code 1, 5, 4, 8, code image 0 must have the colour
    // of button 1, image 1 that of button 5, and so on.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(run.CodeColor(i), run.ButtonColor(kKeyCode[i])) << i;

    run.PressAll(kKeyCode);
    EXPECT_FALSE(run.EnterPanelShown());
    EXPECT_EQ(run.CurrentQuest(), quest_test::kRun);
    // No frame has run since the last press, so the animator has entered its state while the door
    // does not count as open yet; the second below lets the animation get there.
    EXPECT_EQ(run.Get<engine::Animator>("/Level/Locked Door").CurrentState(), "Open");
    EXPECT_FALSE(run.DoorAt("Locked Door").IsOpen());
    run.Seconds(1.0f);
    EXPECT_TRUE(run.DoorAt("Locked Door").IsOpen());
    EXPECT_FALSE(run.DoorAt("Last Door").IsOpen());  // the next escape quest needs its own touch
    EXPECT_EQ(run.EffectsPlayed("Door_Open"), 1);
}

TEST(EscapeQuest, KeylessQuestSoundsItsDoorOnlyAfterTheWait) {
    QuestRun run(quest_test::kRun);
    run.WalkInto("/Level/Last Door");  // four frames: less than the 0.3 s wait
    EXPECT_EQ(run.EffectsPlayed("Door_Open"), 0);
    // Completion itself does not wait: the win panel is up while the door's sound is still
    // pending.
    EXPECT_TRUE(run.Find("/Panels/Win").ActiveSelf());
    run.Seconds(0.3f);
    EXPECT_EQ(run.EffectsPlayed("Door_Open"), 1);
}

// The panel judges the code by itself and closes on a match; opening a door and moving on is left
// to an escape quest that is current, and here the collect quest is.
TEST(EscapeQuest, ARightCodeWhileNoEscapeQuestIsCurrentOnlyClosesThePanel) {
    QuestRun run(quest_test::kCollect);
    run.HandInto("/Level/Key");
    // Opened directly, because the locked door of a quest that lies ahead would not bring the
    // panel up.
    IngamePanelManager::Instance()->ActivePasswordEnterPanel(true);
    run.Frames(1);  // its buttons answer from its first frame on
    run.PressAll(kKeyCode);
    EXPECT_FALSE(run.EnterPanelShown());
    EXPECT_EQ(run.CurrentQuest(), quest_test::kCollect);
    // Gives a wrongly triggered door the time to finish opening; checked at once, it would still
    // report shut and the test would pass for the wrong reason.
    run.Seconds(1.0f);
    EXPECT_FALSE(run.DoorAt("Locked Door").IsOpen());
    EXPECT_FALSE(run.DoorAt("Last Door").IsOpen());
}

// Starting at 2 clears quests 0 and 1, so the exit door of the collect quest and both doors of the
// first escape quest have to open without a touch.
TEST(EscapeQuest, ClearedQuestsDoorsOpenSilently) {
    QuestRun run(quest_test::kRun);
    EXPECT_TRUE(run.Get<EscapeQuest>("/Quests/Escape").IsCleared());
    EXPECT_FALSE(run.Get<EscapeQuest>("/Quests/Run").IsCleared());
    run.Seconds(1.0f);
    for (const char* name : {"Exit Door", "Locked Door", "Side Door"}) {
        EXPECT_TRUE(run.DoorAt(name).IsOpen()) << name;
        EXPECT_EQ(run.Get<engine::Animator>(std::string("/Level/") + name).CurrentState(), "Open") << name;
    }
    EXPECT_FALSE(run.DoorAt("Last Door").IsOpen());
    EXPECT_EQ(run.EffectsPlayed("Door_Open"), 0);
}

TEST(EscapeQuest, QuestsListenFromTheirFirstFrameUntilTheirSceneGoes) {
    QuestRun run;
    // This chapter's two escape quests, and nothing else, are listening.
    EXPECT_EQ(PasswordEnterPanel::OnCorrectPassword(run.World()).ListenerCount(), 2u);
    // Leaving the chapter must take the subscriptions along, since the event belongs to the world,
    // which outlives the scene; a leftover listener would be called for a quest that is gone.
    run.LoadScene("Boot");
    EXPECT_FALSE(PasswordEnterPanel::OnCorrectPassword(run.World()).HasListeners());
}

// Both escape quests hear the same event. If the second also acted on the raise that made it
// current, one code would move the position from 1 to 3 instead of 2.
TEST(EscapeQuest, OneCodeCompletesOnlyTheQuestThatWasCurrent) {
    QuestRun run(quest_test::kEscape);
    run.WalkInto("/Level/Locked Door");
    run.PressAll(kKeyCode);
    // The keyless quest after it became current inside the same raise and still waits for
    // the player at its door.
    EXPECT_EQ(run.CurrentQuest(), quest_test::kRun);
    run.WalkInto("/Level/Last Door");
    EXPECT_EQ(run.CurrentQuest(), quest_test::kRun + 1);
}

// The run's fixed seed makes the draw repeatable, so comparing it with the built-in code gives the
// same result each time.
TEST(Key, UnfixedKeyDrawsItsCodeFromTheNineButtons) {
    QuestRun run;
    const std::vector<int>& code = run.Get<Key>("/Level/Random Key").GetPassword();
    ASSERT_EQ(code.size(), 4u);
    for (int value : code) {
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 8);
    }
    EXPECT_NE(code, Key().passwords);  // the seeded draw is not the built-in code
    // The fixed key in the same chapter keeps the code the fixture gives it and takes no draw.
    EXPECT_EQ(run.Get<Key>("/Level/Key").GetPassword(), kKeyCode);
}

}  // namespace
