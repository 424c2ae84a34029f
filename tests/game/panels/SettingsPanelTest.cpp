// The settings panel in the fixture chapter, reached through the pause button the way a player
// taps it: the chapter stands still while it is shown and runs on when it closes, every row
// shows its setting and changes it with a tap, and what was chosen is in the store at once.

#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"

namespace {

using panels_test::FramesIn;
using panels_test::PanelRun;

const std::string kSettingsPanel = "/Panels/Settings";

class SettingsRun : public PanelRun {
  public:
    SettingsRun() : PanelRun({}, panels_test::kChapter, false) {}
    void Tap(const std::string& path) {
        Drive("click " + path);
        Frames(1);
    }
    std::string Value(const std::string& row) {
        return Text(kSettingsPanel + "/" + row + "/Value StyledLabel");
    }
    double GameTime() { return World().GetTime().time; }
};

TEST(SettingsPanel, PauseButtonFreezesTheChapterAndResumeRunsItOn) {
    SettingsRun run;
    run.Frames(FramesIn(1));
    const double before = run.GameTime();
    EXPECT_GT(before, 0.0);

    run.Tap("/Panels/Pause");
    EXPECT_TRUE(run.IsActive(kSettingsPanel));
    EXPECT_EQ(run.TimeScale(), 0.0f);
    const double paused = run.GameTime();
    run.Frames(FramesIn(3));
    EXPECT_EQ(run.GameTime(), paused);  // three real seconds, no game time

    run.Tap(kSettingsPanel + "/Resume");
    EXPECT_FALSE(run.IsActive(kSettingsPanel));
    EXPECT_EQ(run.TimeScale(), 1.0f);
    run.Frames(FramesIn(1));
    EXPECT_NEAR(run.GameTime() - paused, 1.0 + 1.0 / 60, 0.05);
}

struct RowCase {
    const char* row;
    std::string shown;      // when the panel opens on a fresh store
    std::string afterTap;   // after one tap on the row
    std::string storedKey;  // where the change is kept
    std::string stored;     // the stored text or number after the tap
};

TEST(SettingsPanel, EachRowShowsItsSettingAndOneTapChangesAndStoresIt) {
    const std::vector<RowCase> rows{
        {"music", "On", "Off", "PlayerSetting",
         R"({"isBGMusicAllowed":false,"isSFXAllowed":true,"isVibrateAllowed":true,"isReview":false,"isCaptionsOn":false,"isColourSymbolsOn":false,"language":""})"},
        {"sound", "On", "Off", "PlayerSetting",
         R"({"isBGMusicAllowed":false,"isSFXAllowed":false,"isVibrateAllowed":true,"isReview":false,"isCaptionsOn":false,"isColourSymbolsOn":false,"language":""})"},
        {"vibration", "On", "Off", "PlayerSetting",
         R"({"isBGMusicAllowed":false,"isSFXAllowed":false,"isVibrateAllowed":false,"isReview":false,"isCaptionsOn":false,"isColourSymbolsOn":false,"language":""})"},
        {"captions", "Off", "On", "PlayerSetting",
         R"({"isBGMusicAllowed":false,"isSFXAllowed":false,"isVibrateAllowed":false,"isReview":false,"isCaptionsOn":true,"isColourSymbolsOn":false,"language":""})"},
        {"colour_symbols", "Off", "On", "PlayerSetting",
         R"({"isBGMusicAllowed":false,"isSFXAllowed":false,"isVibrateAllowed":false,"isReview":false,"isCaptionsOn":true,"isColourSymbolsOn":true,"language":""})"},
        {"language", "System (English)", "English", "PlayerSetting",
         R"({"isBGMusicAllowed":false,"isSFXAllowed":false,"isVibrateAllowed":false,"isReview":false,"isCaptionsOn":true,"isColourSymbolsOn":true,"language":"en"})"},
        {"look_sensitivity", "100%", "125%", "LookSensitivity", "125"},
        {"invert_look", "Off", "On", "LookInvertY", "1"},
        {"brightness", "100%", "125%", "Brightness", "125"},
        {"shadows", "On", "Off", "Shadows", "0"},
    };
    SettingsRun run;
    run.Tap("/Panels/Pause");
    for (const RowCase& row : rows) {
        SCOPED_TRACE(row.row);
        EXPECT_EQ(run.Value(row.row), row.shown);
        run.Tap(kSettingsPanel + "/" + row.row);
        EXPECT_EQ(run.Value(row.row), row.afterTap);
        const engine::PrefStore& prefs = run.Runtime().Prefs();
        const std::string stored = prefs.Get(row.storedKey)->kind == engine::PrefKind::Int
                                       ? std::to_string(prefs.GetInt(row.storedKey))
                                       : prefs.GetString(row.storedKey);
        EXPECT_EQ(stored, row.stored);
    }
    // Changing settings does not end the pause; only closing the panel does.
    EXPECT_EQ(run.TimeScale(), 0.0f);
}

TEST(SettingsPanel, StepsWrapRoundAndTheLanguageReturnsToTheSystems) {
    SettingsRun run;
    run.Tap("/Panels/Pause");
    std::vector<std::string> brightness, language;
    for (int tap = 0; tap < 6; ++tap) {
        run.Tap(kSettingsPanel + "/brightness");
        brightness.push_back(run.Value("brightness"));
    }
    for (int tap = 0; tap < 2; ++tap) {
        run.Tap(kSettingsPanel + "/language");
        language.push_back(run.Value("language"));
    }
    EXPECT_EQ(brightness, (std::vector<std::string>{"125%", "150%", "175%", "200%", "50%", "75%"}));
    EXPECT_EQ(language, (std::vector<std::string>{"English", "System (English)"}));
}

}  // namespace
