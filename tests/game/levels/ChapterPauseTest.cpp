// The pause button of the shipped chapters as a player taps it: the chapter stands still under
// the settings panel, whose rows read in the player's language, and runs on after it closes.

#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.h"
#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "game/ui/menu/MenuUI.h"

namespace {

class ChapterPause : public game_test::GameRun {
  public:
    ChapterPause(int chapterNumber, const char* language) : GameRun(game_test::kGameContent) {
        Runtime().Localization().SetLanguage(language);
        const int menuFrames = game_test::FramesUntil(
            [this] { Frames(1); }, [this] { return World().FindFirst<MenuUI>() != nullptr; }, 600);
        EXPECT_GT(menuFrames, 0) << "the menu never came";
        Load("_Game/Scenes/Chapter " + std::to_string(chapterNumber));
        Frames(2);
    }
    void Tap(const std::string& path) {
        Drive("click " + path);
        Frames(1);
    }
    std::string Text(const std::string& path) {
        return Drive("get " + path + " StyledLabel text")["value"].get<std::string>();
    }
    double GameTime() { return World().GetTime().time; }
};

TEST(ChapterPause, PauseButtonHoldsEachChapterStillUntilTheSettingsClose) {
    struct Case {
        int chapter;
        const char* language;
        const char* musicTitle;
        const char* brightnessTitle;
    };
    for (const Case& c : {Case{1, "en", "Music", "Brightness"}, Case{2, "fr", "Musique", "Luminosité"}}) {
        SCOPED_TRACE(c.chapter);
        ChapterPause run(c.chapter, c.language);
        run.Tap("/Ingame UI/Pause");
        EXPECT_TRUE(run.Find("/Ingame UI/Settings").ActiveSelf());
        EXPECT_EQ(run.World().GetTime().timeScale, 0.0f);
        EXPECT_EQ(run.Text("/Ingame UI/Settings/music/Title"), c.musicTitle);
        EXPECT_EQ(run.Text("/Ingame UI/Settings/brightness/Title"), c.brightnessTitle);
        EXPECT_EQ(run.Text("/Ingame UI/Settings/brightness/Value"), "100%");
        const double paused = run.GameTime();
        run.Frames(120);
        EXPECT_EQ(run.GameTime(), paused);

        run.Tap("/Ingame UI/Settings/Resume");
        EXPECT_FALSE(run.Find("/Ingame UI/Settings").ActiveSelf());
        EXPECT_EQ(run.World().GetTime().timeScale, 1.0f);
        run.Frames(60);
        EXPECT_GT(run.GameTime(), paused + 0.9);
    }
}

}  // namespace
