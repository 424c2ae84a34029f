// The entry and code panels: what four presses do, what a press sounds like, which codes the
// entry panel accepts, and entries discarded by hiding the panel.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "QuestRun.h"
#include "game/ui/ingame/IngamePanelManager.h"

namespace {

using quest_test::kKeyCode;
using quest_test::QuestRun;

struct EntryCase {
    const char* situation;
    // Button indices in the order pressed; the test treats the last one as the deciding press and
    // the ones before it as the lead-up.
    std::vector<int> presses;
    bool accepted;
};

void PrintTo(const EntryCase& row, std::ostream* out) {
    *out << row.situation;
}

class EntryTable : public ::testing::TestWithParam<EntryCase> {};

// Plays the first three presses with pauses and checks that nothing has been decided, then checks
// the outcome straight after the fourth.
TEST_P(EntryTable, FourthPressDecides) {
    const EntryCase& c = GetParam();
    QuestRun run(quest_test::kEscape);
    run.WalkInto("/Level/Locked Door");
    ASSERT_TRUE(run.EnterPanelShown());
    // Stops one short of the end: with four presses i runs over 0, 1 and 2, and the fourth is made
    // separately below.
    for (std::size_t i = 0; i + 1 < c.presses.size(); ++i) {
        run.Press(c.presses[i]);
        run.Frames(10);  // the tap is over before the next press
    }
    EXPECT_EQ(run.EnterPanel().Answer().size(), 3u);
    EXPECT_TRUE(run.EnterPanelShown());  // nothing is judged before the fourth press
    EXPECT_EQ(run.EffectsPlayed("PasswordWrong"), 0);

    // No frame follows this press, so the checks below also require that the verdict, the closing
    // and the quest change happen inside the click.
    run.Press(c.presses.back());
    // The entries are emptied after a right code as well as after a wrong one, so the next entry
    // starts from nothing.
    EXPECT_TRUE(run.EnterPanel().Answer().empty());
    EXPECT_EQ(run.EnterPanelShown(), !c.accepted);
    EXPECT_EQ(run.CurrentQuest(), c.accepted ? quest_test::kRun : quest_test::kEscape);
    // A lower bound, because EffectsPlayed counts channels that hold the clip and there are three
    // of those, so four taps cannot be read back as four.
    EXPECT_GE(run.EffectsPlayed("PasswordTap"), 1);
    EXPECT_EQ(run.EffectsPlayed("PasswordWrong"), c.accepted ? 0 : 1);
}

// The wrong rows differ from 1, 5, 4, 8 in one place or in order only, which shows that position
// and index both count. Pressing 3 for 4 fails although the colours match, so the comparison is by
// button and not by what the player sees.
INSTANTIATE_TEST_SUITE_P(Table, EntryTable,
                         ::testing::Values(EntryCase{"the key's code", kKeyCode, true},
                                           EntryCase{"wrong first entry", {0, 5, 4, 8}, false},
                                           EntryCase{"wrong last entry", {1, 5, 4, 7}, false},
                                           EntryCase{"a button of the same colour", {1, 5, 3, 8}, false},
                                           EntryCase{
                                               "the right values in another order", {5, 1, 4, 8}, false}));

// Repeating one button is a valid entry. If the wrong entries stayed, the key's code would be
// added behind four 8s and could not match.
TEST(PasswordEnterPanel, AfterAWrongCodeTheNextFourPressesAreANewCode) {
    QuestRun run(quest_test::kEscape);
    run.WalkInto("/Level/Locked Door");
    run.PressAll({8, 8, 8, 8});
    EXPECT_TRUE(run.EnterPanelShown());
    run.PressAll(kKeyCode);
    EXPECT_FALSE(run.EnterPanelShown());
    EXPECT_EQ(run.CurrentQuest(), quest_test::kRun);
}

// 1, 5 before hiding and 4, 8 after it make up the key's code, so keeping the earlier entries
// would open the door here.
TEST(PasswordEnterPanel, HidingItMidEntryDiscardsTheEntries) {
    QuestRun run(quest_test::kEscape);
    run.WalkInto("/Level/Locked Door");
    run.PressAll({1, 5});
    run.Find("/Panels/Password Enter").SetActive(false);
    // Touch moved the player away after the first visit, so this is a fresh contact and brings the
    // panel up again.
    run.WalkInto("/Level/Locked Door");
    ASSERT_TRUE(run.EnterPanelShown());
    EXPECT_TRUE(run.EnterPanel().Answer().empty());
    run.PressAll({4, 8});  // the rest of the earlier code is only half a code now
    EXPECT_TRUE(run.EnterPanelShown());
    EXPECT_EQ(run.CurrentQuest(), quest_test::kEscape);
}

struct CodeCase {
    const char* situation;
    std::vector<int> code;
    // Whether the panel should adopt the code; if not, it has to keep the one it had.
    bool taken;
};

void PrintTo(const CodeCase& row, std::ostream* out) {
    *out << row.situation;
}

class CodeTable : public ::testing::TestWithParam<CodeCase> {};

// The key is touched first so that the panel holds a known code, which a refused one must leave in
// place. Drive expects an ok answer for the refused rows too, so a refusal is quiet and not an
// error of the call.
TEST_P(CodeTable, OnlyFourButtonIndicesReplaceTheCode) {
    const CodeCase& c = GetParam();
    QuestRun run(quest_test::kEscape);
    run.HandInto("/Level/Key");
    PasswordEnterPanel& panel = run.EnterPanel();
    // Through the driver, as a designer's script or a tool hands the panel a code.
    run.Drive("call /Panels/Password Enter PasswordEnterPanel SetCurrentPassword " +
              engine::Json(c.code).dump());
    const std::vector<int>& expected = c.taken ? c.code : kKeyCode;
    EXPECT_EQ(panel.CurrentPassword(), expected);
    // The painted code has to agree with the stored one in both outcomes, or the player would be
    // shown a code that the panel rejects.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(run.CodeColor(i), run.ButtonColor(expected[i])) << i;
}

// A code is taken or refused as a whole: in 0, 9, 6, 7 the one index beyond the last button, 8, is
// enough to keep all four old entries.
INSTANTIATE_TEST_SUITE_P(Table, CodeTable,
                         ::testing::Values(CodeCase{"four indices", {0, 2, 6, 7}, true},
                                           CodeCase{"three entries", {0, 2, 6}, false},
                                           CodeCase{"five entries", {0, 2, 6, 7, 1}, false},
                                           CodeCase{"no entries", {}, false},
                                           CodeCase{"a button that does not exist", {0, 9, 6, 7}, false}));

// Touching another key overwrites the code even though the first was never entered, and the four
// images must follow it.
TEST(PasswordEnterPanel, ASecondKeyReplacesTheCodeAndRepaintsIt) {
    QuestRun run(quest_test::kEscape);
    run.WalkInto("/Level/Key");
    EXPECT_EQ(run.EnterPanel().CurrentPassword(), kKeyCode);
    run.WalkInto("/Level/Random Key");
    const std::vector<int>& second = run.Get<Key>("/Level/Random Key").GetPassword();
    EXPECT_EQ(run.EnterPanel().CurrentPassword(), second);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(run.CodeColor(i), run.ButtonColor(second[i])) << i;
}

TEST(PasswordEnterPanel, ARightCodeClosesThePanelWithNoQuestListening) {
    QuestRun run(quest_test::kEscape);
    // Drops the two escape quests' subscriptions, leaving the panel to raise its event to nobody;
    // it must still close, and without a listener the position stays.
    PasswordEnterPanel::OnCorrectPassword(run.World()).Clear();
    run.WalkInto("/Level/Locked Door");
    run.PressAll(kKeyCode);
    EXPECT_FALSE(run.EnterPanelShown());
    EXPECT_EQ(run.CurrentQuest(), quest_test::kEscape);
}

}  // namespace
