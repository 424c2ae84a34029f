// One tap on the settings' language row, as a player makes it, changes every text on screen at
// once: the menu behind the settings panel and the panel itself, or in a chapter the hint, the
// pause menu and the settings, with no restart. A label still reading an English text of the
// table after the tap is a text that did not follow.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Localization.h"
#include "engine/ui/StyledLabel.h"
#include "engine/ui/TextGraphic.h"
#include "game/ui/menu/MenuUI.h"

namespace {

// The shipped table's English texts that French writes differently, with their French: the
// keys are read from the file's first column, the texts through the game's own table.
std::map<std::string, std::string> EnglishToFrench() {
    const std::filesystem::path file = game_test::kGameContent / "localization.csv";
    engine::LocalizationTable english, french;
    EXPECT_TRUE(english.LoadFile(file));
    EXPECT_TRUE(french.LoadFile(file));
    english.SetLanguage("en");
    french.SetLanguage("fr");
    std::ifstream lines(file);
    std::string line;
    std::getline(lines, line);  // the header
    std::map<std::string, std::string> translations;
    while (std::getline(lines, line)) {
        const std::string key = line.substr(0, line.find(','));
        if (english.Translate(key) != french.Translate(key))
            translations[english.Translate(key)] = french.Translate(key);
    }
    return translations;
}

class LanguageSwitch : public game_test::GameRun {
  public:
    // The player chose English in the settings before; the next language of the row is French.
    LanguageSwitch()
        : GameRun(
              game_test::kGameContent,
              {{"PlayerSetting",
                R"({"isBGMusicAllowed":true,"isSFXAllowed":true,"isVibrateAllowed":true,"isReview":false,"isCaptionsOn":false,"isColourSymbolsOn":false,"language":"en"})"}}) {
        const int menuFrames = game_test::FramesUntil(
            [this] { Frames(1); }, [this] { return World().FindFirst<MenuUI>() != nullptr; }, 600);
        EXPECT_GT(menuFrames, 0) << "the menu never came";
        Frames(2);
    }
    void Tap(const std::string& path) {
        Drive("click " + path);
        Frames(1);
    }
    std::string Text(const std::string& path) { return Find(path).GetComponent<engine::StyledLabel>()->text; }
    // The texts of every label shown now, by object path.
    std::map<std::string, std::string> VisibleTexts() {
        std::map<std::string, std::string> shown;
        for (const engine::TextGraphic* label : World().FindAll<engine::TextGraphic>())
            if (label->IsActiveAndEnabled() && !label->text.empty())
                shown[label->Object().Path()] = label->text;
        return shown;
    }
};

// Every label shown in English before the tap reads in French after it; none is left in English.
void ExpectAllFrench(const std::map<std::string, std::string>& before,
                     const std::map<std::string, std::string>& after) {
    const std::map<std::string, std::string> french = EnglishToFrench();
    int translatedLabels = 0;
    for (const auto& [path, text] : before) {
        const auto translation = french.find(text);
        if (translation == french.end()) continue;
        ++translatedLabels;
        const auto now = after.find(path);
        ASSERT_NE(now, after.end()) << path << " went away";
        EXPECT_EQ(now->second, translation->second) << path;
    }
    EXPECT_GT(translatedLabels, 5) << "too few English labels on screen to tell";
    for (const auto& [path, text] : after)
        EXPECT_EQ(french.count(text), 0u) << path << " still reads \"" << text << "\"";
}

TEST(LanguageSwitch, OneTapInTheMenuSettingsTurnsEveryShownLabelFrench) {
    LanguageSwitch run;
    run.Tap("/Menu/Settings");
    const auto before = run.VisibleTexts();
    run.Tap("/Menu/Settings Panel/language");
    const auto after = run.VisibleTexts();
    ExpectAllFrench(before, after);
    EXPECT_EQ(run.Text("/Menu/Settings Panel/language/Value"), "Français");
    // Composed texts follow too: the switches' states and the selected chapter's caption.
    EXPECT_EQ(run.Text("/Menu/Music/State"), "[Oui]");
    EXPECT_EQ(run.Text("/Menu/Selected Chapter").rfind("Chapitre 1", 0), 0u)
        << run.Text("/Menu/Selected Chapter");
}

TEST(LanguageSwitch, OneTapInAChapterTurnsTheHintAndThePanelsFrench) {
    LanguageSwitch run;
    run.Load("_Game/Scenes/Chapter 1");
    run.Frames(2);
    run.Tap("/Ingame UI/Pause");
    run.Tap("/Ingame UI/Pause Menu/Settings");
    const auto before = run.VisibleTexts();
    ASSERT_TRUE(before.count("/Ingame UI/Info/Hint"));
    run.Tap("/Ingame UI/Settings/language");
    const auto after = run.VisibleTexts();
    ExpectAllFrench(before, after);
    EXPECT_NE(after.at("/Ingame UI/Info/Hint"), before.at("/Ingame UI/Info/Hint"));
    run.Tap("/Ingame UI/Settings/Back");
    EXPECT_EQ(run.Text("/Ingame UI/Pause Menu/Resume/Text"), "Reprendre");
}

}  // namespace
