// The menu's chapter list: which entry it opens on, how entries look selected and not, that a
// locked entry only scrolls, and the scroller that eases toward the chosen entry until touched.

#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/menu/ChapterListUI.h"
#include "game/ui/menu/UIScrollToRect.h"

namespace {

using game_test::ProgressText;
using menu_test::kGrey;
using menu_test::MenuRun;

// Entries are numbered from 1, while the menu's chapterId counts from 0: kEntry + "2" is the entry
// that goes with chapterId 1.
const std::string kEntry = "/Menu/Chapters/Content/Chapter ";
const engine::Color kGreen{0.35f, 0.95f, 0.45f, 1};

// The defaulted comparison covers both fields, so one EXPECT_EQ against a literal checks caption
// and selection together.
struct EntryLook {
    std::string caption;
    bool selected;
    bool operator==(const EntryLook&) const = default;
};

// Reads an entry's look from its child objects. Exactly one of Border and Hover must be active,
// and Border decides the result: with it the caption must be green, without it grey. These checks
// are EXPECTs, so a mismatch is reported and the look is still returned for the caller to compare.
EntryLook LookOf(MenuRun& run, int number) {
    const std::string entry = kEntry + std::to_string(number);
    const bool border = run.IsActive(entry + "/Border");
    const bool hover = run.IsActive(entry + "/Hover");
    EXPECT_NE(border, hover) << entry << ": frame and overlay go together";
    EXPECT_EQ(run.TextColor(entry + "/Caption"), border ? kGreen : kGrey) << entry;
    return {run.Text(entry + "/Caption"), border};
}

TEST(ChapterList, OpensOnTheChapterClearedLastAndTellsTheMenu) {
    struct Case {
        const char* name;
        std::string progress;
        int menuChapter;
        std::string menuCaption;
        EntryLook first, second;
    };
    // The chapter opened on is the last one in the cleared list, not the furthest reached. With
    // {0} cleared the menu stays on chapterId 0 though progress stands at 1. Progress 2 lies past
    // the last index of the two chapters, and the menu still opens on 1.
    const Case cases[] = {
        {"fresh install",
         ProgressText(0, 0, {}),
         0,
         "Chapter 1: Lights Out",
         {"Chapter 1: ...", true},
         {"Chapter 2: ...", false}},
        {"first chapter cleared",
         ProgressText(1, 0, {0}),
         0,
         "Chapter 1: Lights Out",
         {"Chapter 1: ... Done", true},
         {"Chapter 2: ...", false}},
        {"both cleared, play beyond them",
         ProgressText(2, 0, {0, 1}),
         1,
         "Chapter 2: Deeper Down",
         {"Chapter 1: ... Done", false},
         {"Chapter 2: ... Done", true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuRun run({{"PlayerData", c.progress}});
        EXPECT_EQ(run.Menu().chapterId, c.menuChapter);
        EXPECT_EQ(run.Text("/Menu/Selected Chapter"), c.menuCaption);
        EXPECT_EQ(LookOf(run, 1), c.first);
        EXPECT_EQ(LookOf(run, 2), c.second);
    }
}

TEST(ChapterList, SelectingMovesTheFrameAndALockedEntryOnlyScrolls) {
    MenuRun run({{"PlayerData", ProgressText(1, 0, {0})}});
    auto& scroller = *run.Find("/Menu/Chapters").GetComponent<Korvex::Scripts::UI::UIScrollToRect>();
    run.Tap(kEntry + "2");
    EXPECT_EQ(run.Menu().chapterId, 1);
    EXPECT_EQ(LookOf(run, 1), (EntryLook{"Chapter 1: ... Done", false}));
    EXPECT_EQ(LookOf(run, 2), (EntryLook{"Chapter 2: ...", true}));
    // Compares addresses: the target has to be the entry's own RectTransform.
    EXPECT_EQ(scroller.targetTrans.Get(), run.Find(kEntry + "2").GetComponent<engine::RectTransform>());

    // Now chapter 2 is locked: touching it scrolls to it and changes nothing else.
    MenuRun locked({{"PlayerData", ProgressText(0, 0, {})}});
    auto& lockedScroller = *locked.Find("/Menu/Chapters").GetComponent<Korvex::Scripts::UI::UIScrollToRect>();
    int reports = 0;
    // Added once the menu is already up, so only what the tap reports is counted. The lambda holds
    // a reference to the local counter, so it is removed again before the counter goes out of
    // scope.
    const engine::ListenerId listener =
        ChapterListUI::OnItemClick(locked.World()).Add([&](int) { ++reports; });
    locked.Tap(kEntry + "2");
    ChapterListUI::OnItemClick(locked.World()).Remove(listener);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(locked.Menu().chapterId, 0);
    EXPECT_EQ(LookOf(locked, 1), (EntryLook{"Chapter 1: ...", true}));
    EXPECT_EQ(LookOf(locked, 2), (EntryLook{"Chapter 2: ...", false}));
    EXPECT_EQ(lockedScroller.targetTrans.Get(),
              locked.Find(kEntry + "2").GetComponent<engine::RectTransform>());
}

TEST(ChapterList, ALockedEntryWearsALockAndATapSaysWhichChapterOpensIt) {
    MenuRun run({{"PlayerData", ProgressText(0, 0, {})}});
    EXPECT_FALSE(run.IsActive(kEntry + "1/Lock"));
    EXPECT_TRUE(run.IsActive(kEntry + "2/Lock"));
    EXPECT_FALSE(run.IsActive("/Menu/Locked Hint"));
    run.Tap(kEntry + "2");
    EXPECT_TRUE(run.IsActive("/Menu/Locked Hint"));
    EXPECT_EQ(run.Text("/Menu/Locked Hint"), "Finish chapter 1");
    // Choosing an open chapter puts the line away.
    run.Tap(kEntry + "1");
    EXPECT_FALSE(run.IsActive("/Menu/Locked Hint"));

    // The same entry with chapter 1 cleared, to show that the lock follows the progress.
    MenuRun opened({{"PlayerData", ProgressText(1, 0, {0})}});
    EXPECT_FALSE(opened.IsActive(kEntry + "2/Lock"));
}

TEST(ChapterList, ScrollerEasesTowardTheEntryUntilTheScreenIsTouched) {
    MenuRun run({{"PlayerData", ProgressText(1, 0, {0})}});
    auto& view = *run.Find("/Menu/Chapters").GetComponent<engine::ScrollView>();
    auto position = [&] { return view.HorizontalNormalizedPosition(); };
    // The checks below need room to scroll: a view already near the far end could not keep rising
    // for six frames.
    ASSERT_LT(position(), 0.1f) << "the first entry is nearly in place from the start";

    run.Tap(kEntry + "2");
    // The first sample is taken before the six frames run, which gives seven values and six
    // comparisons. Each must be strictly greater than the last, so a jump straight to the entry
    // would fail as soon as the position stood still.
    std::vector<float> steps{position()};
    for (int frame = 0; frame < 6; ++frame) {
        run.Frames(1);
        steps.push_back(position());
    }
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_GT(steps[i], steps[i - 1]) << "frame " << i;

    // The player's finger takes over at once.
    run.Drive("pointer down 100 100");
    // A frame runs while the pointer is down, so the touch is seen before it is lifted.
    run.Frames(1);
    run.Drive("pointer up 100 100");
    const float touched = position();
    run.Frames(10);
    // Exact equality is meant: any easing left over would shift the position within these ten
    // frames.
    EXPECT_EQ(position(), touched);

    // Choosing an entry starts the easing again, now back toward the first.
    run.Tap(kEntry + "1");
    const float resumed = position();
    run.Frames(5);
    EXPECT_LT(position(), resumed);

    // An object that is not one of the content's entries is never scrolled to.
    auto& scroller = *run.Find("/Menu/Chapters").GetComponent<Korvex::Scripts::UI::UIScrollToRect>();
    // Lets the easing toward the first entry run out. Otherwise its remaining movement would look
    // like a reaction to the call below.
    run.Frames(200);
    const float settled = position();
    // The caption has a RectTransform of its own but sits one level below the entry, so it is not
    // a direct child of the content.
    scroller.ScrollToTarget(run.Find(kEntry + "2/Caption").GetComponent<engine::RectTransform>());
    run.Frames(10);
    EXPECT_EQ(position(), settled);
}

}  // namespace
