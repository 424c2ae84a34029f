// The win panel in the fixture chapter: the picture's real-time tweens while time is frozen,
// the reveal after one second, the ending line typed one character a frame, and the way back
// to the menu with time running.

#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "game/ui/ingame/WinPanel.h"

namespace {

using game_test::ProgressText;
using panels_test::FramesIn;
using panels_test::PanelRun;

const std::string kMenuButton = "/Panels/Win/Menu Button";
const std::string kEnding = "/Panels/Win/Ending Label";
// The fixture's ending line of chapter index 0, with two-, three- and four-byte characters.
const std::string kFirstEnding = "Échappé — ouf 🚪!";

// Splits UTF-8 text into its characters.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> characters;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = WinPanel::CharacterLength(text, at);
        characters.push_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

TEST(WinPanel, PictureShrinksAndGreysInRealTimeThenTheLineTypesOneCharacterAFrame) {
    // Saved chapter 0 while playing chapter index 1: the flow counts the run as chapter 0.
    PanelRun run({{"PlayerData", ProgressText(0, 2, {})}}, panels_test::kChapter, false);
    engine::SceneObject& picture = run.Find("/Panels/Win/Grimble");
    run.Show("ActiveWinPanel");
    run.Frames(1);  // the panel's first frame
    EXPECT_EQ(run.TimeScale(), 0.0f);

    run.Frames(FramesIn(0.5f) - 1);
    // Half a real second into the tweens, with the default ease, although time stands still.
    const float eased = engine::EaseProgress(engine::kDefaultEase, 0.5f);
    EXPECT_NEAR(picture.LocalScale().x, 1.0f - 0.5f * eased, 1e-4f);
    EXPECT_NEAR(picture.GetComponent<engine::Image>()->color.r, 1.0f - 0.5f * eased, 1e-4f);
    EXPECT_FALSE(run.IsActive(kMenuButton));
    EXPECT_EQ(run.Text(kEnding), "> ");

    // Record every frame's line until it stops growing.
    std::vector<std::string> lines;
    for (int frame = 0; frame < FramesIn(2); ++frame) {
        run.Frames(1);
        if (run.IsActive(kMenuButton) && (lines.empty() || run.Text(kEnding) != lines.back()))
            lines.push_back(run.Text(kEnding));
    }
    EXPECT_EQ(picture.LocalScale(), (engine::Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(picture.GetComponent<engine::Image>()->color, (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));

    const std::vector<std::string> characters = Characters(kFirstEnding);
    ASSERT_EQ(characters.size(), 16u);
    ASSERT_FALSE(lines.empty());
    // The frame that reveals may already type the first character.
    if (lines.front() == "> ") lines.erase(lines.begin());
    ASSERT_EQ(lines.size(), characters.size());
    std::string expected = "> ";
    for (std::size_t i = 0; i < characters.size(); ++i) {
        expected += characters[i];
        EXPECT_EQ(lines[i], expected) << "after frame " << i;
    }
    EXPECT_TRUE(run.IsActive("/Panels/Win")) << "the panel stays until the player leaves";
    EXPECT_EQ(run.TimeScale(), 0.0f);
}

TEST(WinPanel, RevealShowsGoXAfterOneRealSecondAndTypesByChapter) {
    struct Case {
        const char* name;
        std::string chapter;
        int savedChapter;
        std::string line;
    };
    for (const Case& c : {Case{"chapter 0", panels_test::kChapter, 0, kFirstEnding},
                          Case{"chapter 1", panels_test::kChapter, 1, "Again"},
                          Case{"chapter 2 has no line", panels_test::kLaterChapter, 2, ""}}) {
        SCOPED_TRACE(c.name);
        PanelRun run({{"PlayerData", ProgressText(c.savedChapter, 0, {})}}, c.chapter, false);
        run.Show("ActiveWinPanel");
        run.Frames(1);
        run.Frames(FramesIn(0.96f));
        EXPECT_FALSE(run.IsActive(kMenuButton));
        run.Frames(FramesIn(0.06f));
        EXPECT_TRUE(run.IsActive(kMenuButton));
        run.Frames(40);
        EXPECT_EQ(run.Text(kEnding), "> " + c.line);
    }
}

TEST(WinPanel, LoadMenuWhileTypingLeavesAtOnceAndTheMenuRunsWithTimeScaleOne) {
    PanelRun run({{"PlayerData", ProgressText(0, 2, {})}}, panels_test::kChapter);
    run.Show("ActiveWinPanel");
    run.Frames(1 + FramesIn(1) + 3);
    ASSERT_TRUE(run.IsActive(kMenuButton));
    const std::string partial = run.Text(kEnding);
    ASSERT_GT(partial.size(), std::string("> ").size());
    ASSERT_LT(partial.size(), ("> " + kFirstEnding).size()) << "still typing";

    run.Drive("call /Panels/Win WinPanel LoadMenu");
    EXPECT_EQ(run.Ads().Showing(), engine::AdvertKind::Interstitial);
    run.Frames(1);
    EXPECT_EQ(run.ActiveSceneName(), "Home");
    EXPECT_EQ(run.TimeScale(), 1.0f);
    EXPECT_EQ(run.World().FindByPath("/Panels/Win"), nullptr);
}

TEST(WinPanel, CharacterLengthTakesWholeCharactersAndSingleBytesOfBrokenText) {
    struct Case {
        const char* text;
        std::size_t length;
    };
    for (const Case& c : {Case{"a", 1}, Case{"\xC3\xA9x", 2}, Case{"\xE2\x80\x94", 3},
                          Case{"\xF0\x9F\x9A\xAA", 4}, Case{"\x80", 1},  // a stray continuation byte
                          Case{"\xE2\x80", 1},                           // cut short by the end of the text
                          Case{"\xE2x\x94", 1},                          // cut short by a plain character
                          Case{"\xC0\xAF", 1},                           // overlong two-byte form
                          Case{"\xE0\x80\xAF", 1},                       // overlong three-byte form
                          Case{"\xED\xA0\x80", 1},                       // a surrogate
                          Case{"\xF4\x90\x80\x80", 1},                   // past the last code point
                          Case{"\xF8\x88\x80\x80\x80", 1}}) {            // no such lead byte
        EXPECT_EQ(WinPanel::CharacterLength(c.text, 0), c.length)
            << testing::PrintToString(std::string(c.text));
    }
}

}  // namespace
