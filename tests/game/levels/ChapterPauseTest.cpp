// The pause button of the shipped chapters as a player taps it: the chapter stands still under
// the pause menu and the settings opened from it, whose rows read in the player's language, and
// runs on after Resume; Main menu goes back to the menu with the saved progress as it was; F1
// restarts the game from inside a chapter; the colour symbols switched on in the settings mark
// the code panels' colours.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/core/Json.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/StyledLabel.h"
#include "game/chapter/BuildManager.h"
#include "game/ui/ingame/PasswordEnterPanel.h"
#include "game/ui/menu/MenuUI.h"
#include "game/ui/settings/ColourSymbol.h"

namespace {

// Runs the game from its shipped content, waits for the menu, loads one chapter and then acts on
// it through driver commands such as clicks and keys, checking scene objects, label texts, the
// world's clock and the stored preferences. Tests that need a running game build their own run, so
// nothing carries over between them; the symbol table is checked without one. Time moves only when
// a test asks for frames, so an action is followed by at least one frame before its effect is
// read. A path passed to the text reader must name an object that holds a styled label, because
// the component is dereferenced directly.
class ChapterPause : public game_test::GameRun {
  public:
    ChapterPause(int chapterNumber, const char* language, const std::vector<Stored>& stored = {})
        : GameRun(game_test::kGameContent, stored) {
        // The language is set before the chapter loads, so a test can expect its panels in that
        // language from the first tap.
        Runtime().Localization().SetLanguage(language);
        const int menuFrames = game_test::FramesUntil(
            [this] { Frames(1); }, [this] { return World().FindFirst<MenuUI>() != nullptr; }, 600);
        // A failed expectation does not stop the constructor: the chapter is still loaded, and
        // later failures in the same test may only follow from this one.
        EXPECT_GT(menuFrames, 0) << "the menu never came";
        Load("_Game/Scenes/Chapter " + std::to_string(chapterNumber));
        Frames(2);
    }
    void Tap(const std::string& path) {
        Drive("click " + path);
        Frames(1);
    }
    std::string Text(const std::string& path) { return Find(path).GetComponent<engine::StyledLabel>()->text; }
    double GameTime() { return World().GetTime().time; }
};

TEST(ChapterPause, PauseButtonHoldsEachChapterStillUnderThePauseMenuAndItsSettings) {
    struct Case {
        int chapter;
        const char* language;
        const char* musicTitle;
        const char* brightnessTitle;
    };
    // Each case gets a fresh run, so the two chapters and the two languages are covered together
    // without a pause or setting leaking from one to the other.
    for (const Case& c : {Case{1, "en", "Music", "Brightness"}, Case{2, "fr", "Musique", "Luminosité"}}) {
        SCOPED_TRACE(c.chapter);
        ChapterPause run(c.chapter, c.language);
        run.Tap("/Ingame UI/Pause");
        EXPECT_TRUE(run.Find("/Ingame UI/Pause Menu").ActiveSelf());
        EXPECT_EQ(run.World().GetTime().timeScale, 0.0f);
        // Taken after the tap's own frame, with the time scale already 0, so the later comparisons
        // can demand exact equality instead of a tolerance.
        const double paused = run.GameTime();

        run.Tap("/Ingame UI/Pause Menu/Settings");
        EXPECT_TRUE(run.Find("/Ingame UI/Settings").ActiveSelf());
        EXPECT_EQ(run.Text("/Ingame UI/Settings/music/Title"), c.musicTitle);
        EXPECT_EQ(run.Text("/Ingame UI/Settings/brightness/Title"), c.brightnessTitle);
        EXPECT_EQ(run.Text("/Ingame UI/Settings/brightness/Value"), "100%");
        run.Frames(120);
        EXPECT_EQ(run.GameTime(), paused);

        // Closing the settings goes back to the pause menu: the chapter still stands.
        run.Tap("/Ingame UI/Settings/Back");
        EXPECT_FALSE(run.Find("/Ingame UI/Settings").ActiveSelf());
        EXPECT_TRUE(run.Find("/Ingame UI/Pause Menu").ActiveSelf());
        run.Frames(60);
        EXPECT_EQ(run.GameTime(), paused);

        run.Tap("/Ingame UI/Pause Menu/Resume");
        EXPECT_FALSE(run.Find("/Ingame UI/Pause Menu").ActiveSelf());
        EXPECT_EQ(run.World().GetTime().timeScale, 1.0f);
        run.Frames(60);
        // The lower bound shows that the clock really runs again over the 60 frames; a time scale
        // of 1 alone would not prove it.
        EXPECT_GT(run.GameTime(), paused + 0.9);
    }
}

// Gives an empty name when no scene is active, so a loop polling for a scene by name keeps waiting
// instead of dereferencing null.
std::string ActiveScene(game_test::GameRun& run) {
    return run.World().ActiveScene() ? run.World().ActiveScene()->Name() : "";
}

TEST(ChapterPause, MainMenuGoesHomeWithTheSavedProgressAsTheChapterLeftIt) {
    // Chapter 1 saved at its third quest: the player comes back to the menu at the same place.
    const std::string saved = game_test::ProgressText(0, 2, {});
    ChapterPause run(1, "en", {{"PlayerData", saved}});
    // Lets the chapter run for a while before leaving, so a save it wrongly made on the way would
    // show up below.
    run.Frames(30);
    run.Tap("/Ingame UI/Pause");
    run.Tap("/Ingame UI/Pause Menu/Main Menu");
    run.Frames(2);
    EXPECT_EQ(ActiveScene(run), "Home");
    // The pause set the scale to 0, and it has to be undone on the way out or the menu would stand
    // still too.
    EXPECT_EQ(run.World().GetTime().timeScale, 1.0f);
    // Parsed rather than compared as text, so only the chapter and quest indices matter; both
    // count from 0, which makes the third quest 2.
    const engine::Json progress = engine::Json::parse(run.Runtime().Prefs().GetString("PlayerData"));
    EXPECT_EQ(progress["currentChapter"], 0);
    EXPECT_EQ(progress["currentQuest"], 2);
}

TEST(ChapterPause, F1InAChapterRestartsTheGameFromTheFirstScene) {
    ChapterPause run(1, "en");
    run.Frames(30);
    run.Drive("key F1");
    run.Frames(2);
    EXPECT_EQ(ActiveScene(run), "Boot");
    const int menuFrames =
        game_test::FramesUntil([&run] { run.Frames(1); }, [&run] { return ActiveScene(run) == "Home"; }, 600);
    EXPECT_GT(menuFrames, 0) << "the restarted game never reached the menu";
    // One restart key, however many scenes brought one.
    EXPECT_EQ(run.World().FindAll<BuildManager>(true).size(), 1u);
    // Pressed again from the menu, to show that the key still works after a restart and outside a
    // chapter.
    run.Drive("key F1");
    run.Frames(2);
    EXPECT_EQ(ActiveScene(run), "Boot");
}

// One symbol per code colour, in code value order.
const std::vector<std::string> kSymbols{"●", "▲", "■", "◆", "★", "✚", "♥", "○", "▼"};

// The set catches a symbol used twice, which comparing with the expected list alone would let
// through if the list repeated it too. Values -1 and 9 lie just outside the valid range 0 to 8 and
// give an empty text.
TEST(ColourSymbols, NineDistinctSymbolsAndNoneOutsideTheColours) {
    std::set<std::string> seen;
    for (int value = 0; value < 9; ++value) {
        EXPECT_EQ(std::string(ColourSymbolOf(value)), kSymbols[value]);
        seen.insert(std::string(ColourSymbolOf(value)));
    }
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_EQ(ColourSymbolOf(-1), "");
    EXPECT_EQ(ColourSymbolOf(9), "");
}

TEST(CodePanel, TheKeysCodeGoesOnceItsCodeIsEnteredRight) {
    ChapterPause run(1, "en");
    run.Drive("call /Ingame UI IngamePanelManager ActivePasswordPanel true");
    run.Frames(1);
    run.Drive("call /Ingame UI IngamePanelManager ActivePasswordEnterPanel true");
    run.Find("/Ingame UI/Code Entry").GetComponent<PasswordEnterPanel>()->SetCurrentPassword({3, 1, 4, 8});
    run.Frames(1);
    // Four digits make a full entry, so these taps complete a wrong code. The right digits follow
    // without reopening the panel, so a failed entry must not spoil the next one.
    for (int wrong : {0, 0, 0, 0})
        run.Tap("/Ingame UI/Code Entry/Button " + std::to_string(wrong));
    EXPECT_TRUE(run.Find("/Ingame UI/Code").ActiveSelf()) << "a wrong code took the code away";
    for (int right : {3, 1, 4, 8})
        run.Tap("/Ingame UI/Code Entry/Button " + std::to_string(right));
    EXPECT_FALSE(run.Find("/Ingame UI/Code Entry").ActiveSelf());
    EXPECT_FALSE(run.Find("/Ingame UI/Code").ActiveSelf());
}

TEST(ColourSymbols, CodePanelsShowTheSymbolsOnlyWhileTheSettingIsOn) {
    ChapterPause run(1, "en");
    run.Drive("call /Ingame UI IngamePanelManager ActivePasswordEnterPanel true");
    run.Drive("call /Ingame UI IngamePanelManager ActivePasswordPanel true");
    run.Find("/Ingame UI/Code Entry").GetComponent<PasswordEnterPanel>()->SetCurrentPassword({3, 1, 4, 8});
    run.Frames(1);
    auto buttonSymbols = [&] {
        std::vector<std::string> shown;
        for (int k = 0; k < 9; ++k)
            shown.push_back(run.Text("/Ingame UI/Code Entry/Button " + std::to_string(k) + "/Symbol"));
        return shown;
    };
    // Joins the four places in order, so an empty result means that none of them shows a symbol.
    auto codeSymbols = [&] {
        std::string shown;
        for (int i = 0; i < 4; ++i)
            shown += run.Text("/Ingame UI/Code/Code " + std::to_string(i) + "/Symbol");
        return shown;
    };
    // No settings were stored for this run, so this also pins the default: symbols are off until
    // the player switches them on.
    EXPECT_EQ(buttonSymbols(), std::vector<std::string>(9, ""));
    EXPECT_EQ(codeSymbols(), "");

    run.Tap("/Ingame UI/Pause");
    run.Tap("/Ingame UI/Pause Menu/Settings");
    run.Tap("/Ingame UI/Settings/colour_symbols");
    run.Tap("/Ingame UI/Settings/Back");
    run.Tap("/Ingame UI/Pause Menu/Resume");
    EXPECT_EQ(buttonSymbols(), kSymbols);
    // The code 3, 1, 4, 8 picks those indices from the symbol list: 3 is ◆, 1 is ▲, 4 is ★ and 8
    // is ▼.
    EXPECT_EQ(codeSymbols(), "◆▲★▼");

    run.Tap("/Ingame UI/Pause");
    run.Tap("/Ingame UI/Pause Menu/Settings");
    // The same row switches the symbols off again. This time the texts are read with the settings
    // still open, so the panels must follow without waiting for Resume.
    run.Tap("/Ingame UI/Settings/colour_symbols");
    run.Frames(1);
    EXPECT_EQ(buttonSymbols(), std::vector<std::string>(9, ""));
    EXPECT_EQ(codeSymbols(), "");
}

}  // namespace
