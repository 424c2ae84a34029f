// The main menu as shipped: the play button starts the selected chapter and counts the start,
// the rating prompt comes on the visits the rule names, the switches show their state, and the
// monster's picture comes into the light with its footsteps.

#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "game/audio/SoundManager.h"
#include "game/data/GameDataManager.h"
#include "game/ui/menu/ChapterListUI.h"

namespace {

using game_test::ProgressText;
using menu_test::FramesIn;
using menu_test::kGrey;
using menu_test::kWhite;
using menu_test::MenuRun;
using menu_test::SettingsText;

TEST(MainMenu, PlayButtonLoadsTheSelectedChapterAndCountsTheStart) {
    struct Case {
        const char* name;
        std::string progress;
        std::vector<std::string> taps;  // before the play button
        std::string caption;            // of the selected chapter, before play
        std::string loaded;
    };
    const Case cases[] = {
        {"fresh install, nothing selected by hand",
         ProgressText(0, 0, {}),
         {},
         "Chapter 1: Lights Out",
         "_Game/Scenes/Chapter 1"},
        {"second chapter reached and chosen",
         ProgressText(1, 3, {0}, 4),
         {"/Menu/Chapters/Content/Chapter 2"},
         "Chapter 2: Deeper Down",
         "_Game/Scenes/Chapter 2"},
        {"a locked chapter touched",
         ProgressText(0, 2, {}, 2),
         {"/Menu/Chapters/Content/Chapter 2"},
         "Chapter 1: Lights Out",
         "_Game/Scenes/Chapter 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuRun run({{"PlayerData", c.progress}});
        for (const std::string& tap : c.taps)
            run.Tap(tap);
        EXPECT_EQ(run.Text("/Menu/Selected Chapter"), c.caption);
        const int playTimesBefore = GameDataManager::Instance->playerData->playTimes;

        run.Tap("/Menu/Play");
        EXPECT_EQ(run.ActiveSceneName(), c.loaded);
        EXPECT_EQ(GameDataManager::Instance->playerData->playTimes, playTimesBefore + 1);
        EXPECT_FALSE(ChapterListUI::OnItemClick(run.World()).HasListeners())
            << "the menu's end clears the list's event";
    }
}

TEST(MainMenu, RatingPromptComesAfterTheFirstStartAndEveryThirdUntilRated) {
    struct Case {
        int playTimes;
        bool reviewed;
        bool shown;
    };
    const Case cases[] = {{0, false, false}, {1, false, true},  {2, false, false}, {3, false, true},
                          {4, false, false}, {5, false, false}, {6, false, true},  {9, false, true},
                          {1, true, false},  {3, true, false},  {6, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "play count " << c.playTimes << (c.reviewed ? ", rated" : ""));
        MenuRun run({{"PlayerData", ProgressText(0, 0, {}, c.playTimes)},
                     {"PlayerSetting", SettingsText(true, true, c.reviewed)}});
        EXPECT_EQ(run.IsActive("/Menu/Rate"), c.shown);
    }
}

// Each switch shows the state it is in; pressing it twice brings text, colours and flag back.
TEST(MainMenu, SwitchesShowTheirStateAndTwoPressesRestoreIt) {
    struct Case {
        const char* name;
        bool musicOn;
        bool soundOn;
        const char* button;
        bool music;  // which switch the button works
    };
    const Case cases[] = {
        {"music from on", true, true, "/Menu/Music", true},
        {"music from off", false, true, "/Menu/Music", true},
        {"sound from on", true, true, "/Menu/Sound", false},
        {"sound from off", true, false, "/Menu/Sound", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuRun run({{"PlayerSetting", SettingsText(c.musicOn, c.soundOn, false)}});
        const std::string state = std::string(c.button) + "/State";
        const std::string title = std::string(c.button) + "/Title";
        const bool firstOn = c.music ? c.musicOn : c.soundOn;
        auto flag = [&] {
            return c.music ? SoundManager::Instance->isBGMOn : SoundManager::Instance->isSFXOn;
        };
        auto expectLook = [&](bool on) {
            EXPECT_EQ(run.Text(state), on ? "[On]" : "[Off]");
            EXPECT_EQ(run.TextColor(state), on ? kWhite : kGrey);
            EXPECT_EQ(run.TextColor(title), on ? kWhite : kGrey);
            EXPECT_EQ(flag(), on);
        };
        expectLook(firstOn);
        // The other switch is shown as stored and left alone.
        const std::string other = c.music ? "/Menu/Sound/State" : "/Menu/Music/State";
        const std::string otherText = run.Text(other);
        EXPECT_EQ(otherText, (c.music ? c.soundOn : c.musicOn) ? "[On]" : "[Off]");

        run.Tap(c.button);
        expectLook(!firstOn);
        run.Tap(c.button);
        expectLook(firstOn);
        EXPECT_EQ(run.Text(other), otherText);
    }
}

TEST(MainMenu, MonsterComesIntoTheLightWithItsFootstepsAfterASecond) {
    MenuRun run;  // the menu's first frame has run
    const engine::Color dark = run.Find("/Menu/Grimble").GetComponent<engine::Image>()->color;
    ASSERT_NE(dark, kWhite);
    auto color = [&] { return run.Find("/Menu/Grimble").GetComponent<engine::Image>()->color; };

    run.Frames(FramesIn(0.9f));
    EXPECT_EQ(color(), dark);
    EXPECT_FALSE(SoundManager::Instance->IsLoopingSFX());

    run.Frames(FramesIn(0.3f));
    EXPECT_NE(color(), dark);
    EXPECT_TRUE(SoundManager::Instance->IsLoopingSFX()) << "the footsteps start with the reveal";

    run.Frames(FramesIn(1.5f));
    EXPECT_EQ(color(), kWhite);
    // Two lengths of the footstep clip, then the loop ends.
    run.Frames(FramesIn(1.0f));
    EXPECT_FALSE(SoundManager::Instance->IsLoopingSFX());
}

// The menu's settings button opens the same settings as a chapter's pause button, without
// stopping the menu; what changes there shows on the menu's own switches once it closes.
TEST(MainMenu, SettingsOpenOverTheRunningMenuAndItsSwitchesFollowThem) {
    MenuRun run;
    run.Tap("/Menu/Settings");
    EXPECT_TRUE(run.IsActive("/Menu/Settings Panel"));
    EXPECT_EQ(run.World().GetTime().timeScale, 1.0f);
    EXPECT_EQ(run.Text("/Menu/Settings Panel/music/Value"), "On");

    run.Tap("/Menu/Settings Panel/music");
    EXPECT_EQ(run.Text("/Menu/Settings Panel/music/Value"), "Off");
    EXPECT_FALSE(SoundManager::Instance->isBGMOn);
    EXPECT_EQ(
        run.Runtime().Prefs().GetString("PlayerSetting"),
        R"({"isBGMusicAllowed":false,"isSFXAllowed":true,"isVibrateAllowed":true,"isReview":false,"isCaptionsOn":false,"isColourSymbolsOn":false,"language":""})");
    EXPECT_EQ(run.Text("/Menu/Music/State"), "[On]");  // under the panel, until it closes

    run.Tap("/Menu/Settings Panel/Resume");
    EXPECT_FALSE(run.IsActive("/Menu/Settings Panel"));
    EXPECT_EQ(run.Text("/Menu/Music/State"), "[Off]");
    EXPECT_EQ(run.TextColor("/Menu/Music/Title"), kGrey);
}

}  // namespace
